<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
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
        <translation>Free style</translation>
    </message>
    <message>
        <source>Neuigkeiten</source>
        <translation>News</translation>
    </message>
    <message>
        <source>Update-Information</source>
        <translation>Update information</translation>
    </message>
    <message>
        <source>Eine neue Version ist verfügbar</source>
        <translation>A new version is available</translation>
    </message>
    <message>
        <source>Zum Download bitte den Link anklicken</source>
        <translation>Please click the link to download</translation>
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
        <translation>Adjust interface style</translation>
    </message>
    <message>
        <source>Stil anpassen</source>
        <translation>Adjust style</translation>
    </message>
    <message>
        <source>helles Design</source>
        <translation>bright design</translation>
    </message>
    <message>
        <source>rundes Design</source>
        <translation>round design</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Verwerfen</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>Tooltip ColorSelectLabel</source>
        <translation>Click or drag in the colour field to choose the base colour of the free style.</translation>
    </message>
    <message>
        <source>Tooltip ColorLabel</source>
        <translation>The chosen base colour.</translation>
    </message>
    <message>
        <source>Tooltip helles Design</source>
        <translation>Offers brighter colours in the colour field.</translation>
    </message>
    <message>
        <source>Tooltip rundes Design</source>
        <translation>Rounded corners for buttons, frames and groups.</translation>
    </message>
    <message>
        <source>tooltip Übernehmen</source>
        <translation>Applies colour and design as the free style.</translation>
    </message>
    <message>
        <source>tooltip Verwerfen</source>
        <translation>Closes the window without a change.</translation>
    </message>
</context>
</TS>
