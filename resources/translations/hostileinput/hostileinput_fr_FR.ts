<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Listenimport</source>
        <translation>Import de liste</translation>
    </message>
    <message>
        <source>Die Listendatei ist größer als %1 MB: nur ihr Anfang wurde gelesen.</source>
        <translation>Le fichier de liste dépasse %1 Mo : seul son début a été lu.</translation>
    </message>
    <message>
        <source>Bilder ohne Importordner oder außerhalb davon wurden nicht geladen: %1</source>
        <translation>Les images sans dossier d’importation ou hors de celui-ci n’ont pas été chargées : %1</translation>
    </message>
    <message>
        <source>Die Listendatei nennt kein Bild, das geladen werden kann.</source>
        <translation>Le fichier de liste ne nomme aucune image pouvant être chargée.</translation>
    </message>
    <message>
        <source>Die Listendatei verwendet die Entität &quot;%1&quot; und wurde nicht gelesen.</source>
        <translation>Le fichier de liste utilise l’entité « %1 » et n’a pas été lu.</translation>
    </message>
    <message>
        <source>Die Listendatei hat eine Dokumenttypdeklaration und wurde nicht gelesen.</source>
        <translation>Le fichier de liste contient une déclaration de type de document et n’a pas été lu.</translation>
    </message>
    <message>
        <source>Die Listendatei überschreitet in Zeile %1 die Grenzen des Lesers: nur, was davor steht, wurde gelesen.</source>
        <translation>Le fichier de liste dépasse les limites du lecteur à la ligne %1 : seul ce qui précède a été lu.</translation>
    </message>
</context>
</TS>
