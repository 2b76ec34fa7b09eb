<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Profile (%1):</source>
        <translation>Profiles (%1):</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Return to the values of the selected camera profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>The camera profiles: each holds the settings last saved for one camera and ISO setting</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Save the current settings into the selected camera profile</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Select the profile of the camera that took this exposure series</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Save profile</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Do you want to save the profile?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
</context>
</TS>
