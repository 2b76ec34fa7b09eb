<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Der Importordner ist kein absoluter Pfad und wurde abgelehnt: &quot;%1&quot;</source>
        <translation>Le dossier d’importation n’est pas un chemin absolu et a été refusé : « %1 »</translation>
    </message>
    <message>
        <source>Nur die erste Angabe vor den Bildern zählt; nicht beachtet: %1</source>
        <translation>Seule la première indication avant les images compte ; ignoré : %1</translation>
    </message>
</context>
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Nicht aufgenommene Operatoren des Katalogs: %1 (%2)</source>
        <translation>Opérateurs du catalogue non repris : %1 (%2)</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Das Bild hat überall denselben Wert und zeigt keinen Kontrast</source>
        <translation>L’image a partout la même valeur et ne montre aucun contraste</translation>
    </message>
</context>
</TS>
