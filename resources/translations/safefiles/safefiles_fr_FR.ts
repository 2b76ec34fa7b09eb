<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRSafeFile</name>
    <message>
        <source>kein Speicherplatz mehr frei</source>
        <translation>plus d'espace libre sur le disque</translation>
    </message>
    <message>
        <source>Datei zu groß</source>
        <translation>fichier trop volumineux</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission refusée</translation>
    </message>
    <message>
        <source>Datenträger schreibgeschützt</source>
        <translation>support en lecture seule</translation>
    </message>
    <message>
        <source>Ordner nicht vorhanden</source>
        <translation>le dossier n'existe pas</translation>
    </message>
    <message>
        <source>an dieser Stelle steht ein Ordner</source>
        <translation>un dossier porte ce nom</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler des Datenträgers</source>
        <translation>erreur d'entrée/sortie du disque</translation>
    </message>
    <message>
        <source>nicht genug Arbeitsspeicher</source>
        <translation>mémoire insuffisante</translation>
    </message>
    <message>
        <source>Name zu lang</source>
        <translation>nom trop long</translation>
    </message>
    <message>
        <source>Inhalt konnte nicht erzeugt werden</source>
        <translation>le contenu n'a pas pu être produit</translation>
    </message>
    <message>
        <source>die temporäre Datei wurde von außen ersetzt</source>
        <translation>le fichier temporaire a été remplacé de l'extérieur</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>kein Format für diese Dateiendung</source>
        <translation>aucun format pour cette extension</translation>
    </message>
    <message>
        <source>an dieser Stelle steht eine Verknüpfung, sie wird nicht überschrieben</source>
        <translation>un lien porte ce nom et n'est pas écrasé</translation>
    </message>
    <message>
        <source>die Datei wurde nicht vollständig geschrieben</source>
        <translation>le fichier n'a pas été écrit entièrement</translation>
    </message>
    <message>
        <source>nicht vorhanden</source>
        <translation>n'existe pas</translation>
    </message>
    <message>
        <source>ist bereits vorhanden</source>
        <translation>existe déjà</translation>
    </message>
    <message>
        <source>Systemfehler %1: %2</source>
        <translation>erreur système %1 : %2</translation>
    </message>
    <message>
        <source>die Datei ist von einem anderen Vorgang gesperrt</source>
        <translation>le fichier est verrouillé par un autre processus</translation>
    </message>
    <message>
        <source>Eine Einstellung konnte nicht gespeichert werden.</source>
        <translation>Un réglage n'a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favoriten</source>
        <translation>Favoris</translation>
    </message>
</context>
</TS>
