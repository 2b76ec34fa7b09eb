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
</TS>
