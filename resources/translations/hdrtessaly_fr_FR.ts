<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME</source>
        <translation>HDR Tessaly 3</translation>
    </message>
</context>
<context>
    <name>SplashScreen</name>
    <message>
        <source>Initialisiere System</source>
        <translation>Initialisation du système</translation>
    </message>
</context>
</TS>
