<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>StyleSheet 1</source>
        <translation>Style 1</translation>
    </message>
    <message>
        <source>StyleSheet 2</source>
        <translation>Style 2</translation>
    </message>
    <message>
        <source>StyleSheet 3</source>
        <translation>Style 3</translation>
    </message>
    <message>
        <source>StyleSheet 4</source>
        <translation>Style 4</translation>
    </message>
    <message>
        <source>StyleSheet 5</source>
        <translation>Style 5</translation>
    </message>
    <message>
        <source>StyleSheet 6</source>
        <translation>Style 6</translation>
    </message>
    <message>
        <source>StyleSheet 7</source>
        <translation>Style 7</translation>
    </message>
    <message>
        <source>StyleSheet free</source>
        <translation>Style libre</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>Nouveautés</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Information de mise à jour</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>Une nouvelle version est disponible</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Veuillez cliquer sur le lien pour télécharger</translation>
    </message>
    <message>
        <source>Homepage URL</source>
        <translation>CODE_HOMEPAGEURL</translation>
    </message>
    <message>
        <source>UpdatePage URL</source>
        <translation>CODE_UPDATEPAGEURL</translation>
    </message>
    <message>
        <source>UpdatepageURL HDR VIREO</source>
        <translation>https://tessaly.example.org/update/</translation>
    </message>
</context>
<context>
    <name>HDRStyleSelectWindow</name>
    <message>
        <source>Interface Stil anpassen</source>
        <translation>Adapter le style de l’interface</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Adapter le style</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>design clair</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>design arrondi</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Cliquez ou faites glisser dans le champ de couleurs pour choisir la couleur de base du style libre.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>La couleur de base choisie.</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Propose des couleurs plus claires dans le champ de couleurs.</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Coins arrondis pour les boutons, cadres et groupes.</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Applique la couleur et le design comme style libre.</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Ferme la fenêtre sans modification.</translation>
    </message>
</context>
</TS>
