<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Monochrom</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Artistic</translation>
    </message>
    <message>
        <source>Favouriten</source>
        <translation>Favourites</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>tooltip Votreinstellungen kombinieren</source>
        <translation>Combine two presets into a new one.</translation>
    </message>
    <message>
        <source>Preset Import</source>
        <translation>Preset Import</translation>
    </message>
    <message>
        <source>Preset Export</source>
        <translation>Preset Export</translation>
    </message>
    <message>
        <source>Tooltip Preset Import</source>
        <translation>Import preset files into your own presets.</translation>
    </message>
    <message>
        <source>Tooltip Preset Export</source>
        <translation>Export the selected preset to a file.</translation>
    </message>
    <message>
        <source>Tooltip Shop</source>
        <translation>Open the web page with further presets and add-ons.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Search the presets by name and search tag.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Choose a search tag.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Click the picture to apply the preset.</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Critical error</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>No post-processing presets found! Please reinstall...</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>User search</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>All search tags</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget</source>
        <translation>&lt;h3&gt;Presets&lt;/h3&gt;&lt;p&gt;Each tile shows the current image processed by one preset. Click a picture to apply its preset; narrow the list with the categories, the favourites and the search field.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetCombiner</source>
        <translation>&lt;p&gt;Combine mixes two presets into a new one.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetImportExport</source>
        <translation>&lt;p&gt;Import adds preset files to your own presets; export writes the selected preset to a file.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Nicht gespeicherte Presets:</source>
        <translation>Presets not saved:</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MyPreset</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Export preset</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht geschrieben werden:
%1</source>
        <translation>The preset could not be written:
%1</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Im Benutzerordner kann keine neue Voreinstellung angelegt werden:
%1</source>
        <translation>No new preset can be created in the user folder:
%1</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Nur eigene Voreinstellungen im Benutzerordner können gelöscht werden:
%1</source>
        <translation>Only your own presets in the user folder can be deleted:
%1</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden:
%1</source>
        <translation>The preset could not be deleted:
%1</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favourit</source>
        <translation>Favourite</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copy preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Enter a name:</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Reset preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich zurückgesetzt werden?</source>
        <translation>Do you really want to reset the preset "%1"?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Voreinstellung speichern</source>
        <translation>Save preset</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden:
%1</source>
        <translation>The preset could not be saved:
%1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Rename preset</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Enter a new name:</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Delete preset</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich gelöscht werden?</source>
        <translation>Do you really want to delete the preset "%1"?</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>natural</source>
        <translation>Natural</translation>
    </message>
    <message>
        <source>surreal</source>
        <translation>Surreal</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>artistic</source>
        <translation>Artistic</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Ausgewogen</source>
        <translation>Balanced</translation>
    </message>
    <message>
        <source>Sanft</source>
        <translation>Gentle</translation>
    </message>
    <message>
        <source>Hell und klar</source>
        <translation>Bright and clear</translation>
    </message>
    <message>
        <source>Feine Details</source>
        <translation>Fine details</translation>
    </message>
    <message>
        <source>Intensiv</source>
        <translation>Intense</translation>
    </message>
    <message>
        <source>Traumwelt</source>
        <translation>Dream world</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Leuchtende Kanten</source>
        <translation>Glowing edges</translation>
    </message>
    <message>
        <source>Klarer Himmel</source>
        <translation>Clear sky</translation>
    </message>
    <message>
        <source>Herbstfarben</source>
        <translation>Autumn colours</translation>
    </message>
    <message>
        <source>Morgennebel</source>
        <translation>Morning mist</translation>
    </message>
    <message>
        <source>Dramatisch</source>
        <translation>Dramatic</translation>
    </message>
    <message>
        <source>Klare Linien</source>
        <translation>Clean lines</translation>
    </message>
    <message>
        <source>Innenraum</source>
        <translation>Interior</translation>
    </message>
    <message>
        <source>Nachtaufnahme</source>
        <translation>Night shot</translation>
    </message>
    <message>
        <source>Fassade</source>
        <translation>Facade</translation>
    </message>
    <message>
        <source>Klassisch Schwarzweiß</source>
        <translation>Classic black and white</translation>
    </message>
    <message>
        <source>Rotfilter</source>
        <translation>Red filter</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sepia</translation>
    </message>
    <message>
        <source>Film Noir</source>
        <translation>Film noir</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Wax painting</translation>
    </message>
    <message>
        <source>Bleistift</source>
        <translation>Pencil</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Ausgeblichen</source>
        <translation>Faded</translation>
    </message>
</context>
</TS>
