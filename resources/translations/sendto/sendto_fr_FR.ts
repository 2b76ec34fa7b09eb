<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>MyImage</source>
        <translation>MonImage</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern</source>
        <translation>Enregistrer l'image résultat</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen?</source>
        <translation>Mode aperçu ! Recalculer ?</translation>
    </message>
    <message>
        <source>Preview-Modus! Neu berechnen für SendTo?</source>
        <translation>Mode aperçu ! Recalculer pour l'envoi ?</translation>
    </message>
    <message>
        <source>Speichern wird vorbereitet.</source>
        <translation>Préparation de l'enregistrement.</translation>
    </message>
    <message>
        <source>Nicht genug Arbeitsspeicher vorhanden.</source>
        <translation>Mémoire insuffisante.</translation>
    </message>
    <message>
        <source>App konnte nicht gestartet werden.</source>
        <translation>L'application n'a pas pu être lancée.</translation>
    </message>
    <message>
        <source>Der Ordner des Originalbilds ist nicht vorhanden oder enthält das Bild nicht mehr. Das Bild wird im Exportordner gespeichert.</source>
        <translation>Le dossier de l'image d'origine n'existe pas ou ne contient plus l'image. L'image est enregistrée dans le dossier d'exportation.</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Bild speichern</source>
        <translation>Enregistrement de l'image</translation>
    </message>
</context>
</TS>
