<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Web-Animationen</source>
        <translation>Animations web</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Enregistre le résultat comme animation web : les expositions apparaissent l'une après l'autre, puis le résultat, sous forme de suite d'images avec une page web qui la joue</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Titre :</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Auteur :</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Titre affiché au-dessus de l'animation sur la page web</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Auteur affiché après le titre sur la page web</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevée</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>Qualité JPEG des images de l'animation : des valeurs plus élevées donnent des fichiers plus nets mais plus gros</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Enregistrer l'animation web</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Demande un dossier, y écrit les images de l'animation et sa page web dans un nouveau dossier daté, puis ouvre la page dans le navigateur</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choisir le dossier d'enregistrement</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Créé avec</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Enregistrer la vidéo</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Web-Animation</source>
        <translation>Animation web</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Vidéo</translation>
    </message>
</context>
</TS>
