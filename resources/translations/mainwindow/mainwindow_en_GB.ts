<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über HDR Tessaly</source>
        <translation>About HDR Tessaly</translation>
    </message>
    <message>
        <source>About copyright text &amp; links</source>
        <translation>© HDR Tessaly developers&lt;/H4&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Icons: &lt;b&gt;Silk&lt;/b&gt; icon set by Mark James, &lt;a href=&quot;http://www.famfamfam.com/lab/icons/silk/&quot;&gt;famfamfam.com&lt;/a&gt;, licensed under Creative Commons Attribution 2.5.&lt;/p&gt;&lt;p&gt;Qt 6 (LGPL&amp;nbsp;3), FreeImage (FreeImage Public License), zlib.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;This program uses the FreeImage open source image library under the FreeImage Public License (see &lt;a href=&quot;https://freeimage.sourceforge.io&quot;&gt;freeimage.sourceforge.io&lt;/a&gt;), and the Qt toolkit under the GNU Lesser General Public License version 3.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Closes this window.</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Informationen</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>HDR algorithms</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Exif information</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>HDR histogram</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Expert mode</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>HDR Tessaly Start</source>
        <translation>&lt;h2&gt;Welcome to HDR Tessaly 3&lt;/h2&gt;&lt;p&gt;Load an &lt;b&gt;exposure series&lt;/b&gt; (up to 19 pictures) or a &lt;b&gt;single picture&lt;/b&gt; from the &lt;i&gt;File&lt;/i&gt; menu or the tool bar. The pictures are aligned, freed of ghosts, merged into one HDR picture and then tone-mapped and post-processed.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Load single picture: one picture, e.g. JPEG, TIFF or RAW&lt;/li&gt;&lt;li&gt;Load exposure series: several shots of the same scene&lt;/li&gt;&lt;li&gt;Open project: continue a saved piece of work&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>HDR-Tessaly Projektdatei</source>
        <translation>HDR Tessaly project file</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Automatically saved project</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>An automatically saved project was found. Do you want to load it?</translation>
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
        <source>HomepageURL HDR VIREO</source>
        <translation>https://tessaly.example.org/</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Start page</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Open project...</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Load example</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Save project as...</translation>
    </message>
    <message>
        <source>Einzelbild laden...</source>
        <translation>Load single picture...</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden...</source>
        <translation>Load exposure series...</translation>
    </message>
    <message>
        <source>Belichtungsreihen-Browser...</source>
        <translation>Exposure series browser...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Save result picture...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;tessaly&apos;-Produktfamilie.</source>
        <translation>Sends the current picture to the selected application of the &apos;tessaly&apos; product family.</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;tessaly&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Choose an application of the &apos;tessaly&apos; product family to send to.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Open result picture externally</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Set undo point</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama Viewer</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Compare Window</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>Raw Adjust Window</translation>
    </message>
    <message>
        <source>Belichtungsreihe bearbeiten</source>
        <translation>Edit exposure series</translation>
    </message>
    <message>
        <source>Gewichtungsmaps bearbeiten</source>
        <translation>Edit weight maps</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/Post-processing</translation>
    </message>
    <message>
        <source>RAW-Entwicklung...</source>
        <translation>RAW development...</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Reset windows</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung (HDR + Tonemapping)...</source>
        <translation>Batch processing (HDR + tone mapping)...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung (HDR)...</source>
        <translation>Batch processing (HDR)...</translation>
    </message>
    <message>
        <source>HDR Tessaly Homepage</source>
        <translation>HDR Tessaly home page</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Benchmark</translation>
    </message>
    <message>
        <source>Über HDR Tessaly...</source>
        <translation>About HDR Tessaly...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Information window</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Show/hide interface</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Import add-on</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Remove add-on</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Add-on information</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Print result picture...</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Restore undo point</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Picture sequence player</translation>
    </message>
    <message>
        <source>HDR Tessaly updatePage</source>
        <translation>HDR Tessaly update page</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Brush</translation>
    </message>
    <message>
        <source>Stempel</source>
        <translation>Stamp</translation>
    </message>
    <message>
        <source>Weichzeichnen</source>
        <translation>Soften</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Flatten</translation>
    </message>
    <message>
        <source>Radieren</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>Pinsel kleiner</source>
        <translation>Smaller brush</translation>
    </message>
    <message>
        <source>Pinsel größer</source>
        <translation>Larger brush</translation>
    </message>
    <message>
        <source>Alles entgeisten</source>
        <translation>De-ghost everything</translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation>Erase everything</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projects...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Styles...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Extras</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Add-ons</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Picture functions</translation>
    </message>
    <message>
        <source>Malwerkzeuge</source>
        <translation>Paint tools</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64-bit</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Frame colour: ambient</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Frame colour: grey card</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Always show this window</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Shows this window at every start.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Closes this window.</translation>
    </message>
</context>
</TS>
