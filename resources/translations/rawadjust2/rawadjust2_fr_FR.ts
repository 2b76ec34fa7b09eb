<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>CRawModuleProfileControls</name>
    <message>
        <source>Profile (%1):</source>
        <translation>Profils (%1) :</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Reset To Profile</source>
        <translation>Revenir aux valeurs du profil d&apos;appareil sélectionné</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window List Of Profiles</source>
        <translation>Les profils d&apos;appareil : chacun garde les réglages enregistrés en dernier pour un appareil et une sensibilité ISO</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Save Profile</source>
        <translation>Enregistrer les réglages actuels dans le profil d&apos;appareil sélectionné</translation>
    </message>
    <message>
        <source>tooltip Raw Adjust Window Set Auto Profile</source>
        <translation>Sélectionner le profil de l&apos;appareil qui a pris cette série d&apos;expositions</translation>
    </message>
    <message>
        <source>Profil speichern</source>
        <translation>Enregistrer le profil</translation>
    </message>
    <message>
        <source>Soll das Profil gespeichert werden?</source>
        <translation>Voulez-vous enregistrer le profil ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
</context>
</TS>
