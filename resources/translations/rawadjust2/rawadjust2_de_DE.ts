<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Zu den Werten des gewählten Kameraprofils zurückkehren</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Die Kameraprofile: jedes hält die zuletzt gespeicherten Einstellungen einer Kamera und ISO-Einstellung</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Die aktuellen Einstellungen im gewählten Kameraprofil speichern</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Das Profil der Kamera wählen, mit der diese Belichtungsreihe aufgenommen wurde</translation>
    </message>
</context>
</TS>
