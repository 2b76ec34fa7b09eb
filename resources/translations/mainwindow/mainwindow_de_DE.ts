<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDRAboutWindow</name>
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
        <translation>Danksagungen</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;This program uses the FreeImage open source image library under the FreeImage Public License (see &lt;a href=&quot;https://freeimage.sourceforge.io&quot;&gt;freeimage.sourceforge.io&lt;/a&gt;), and the Qt toolkit under the GNU Lesser General Public License version 3.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Lizenzen</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Schließt dieses Fenster.</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>HDR Tessaly Start</source>
        <translation>&lt;h2&gt;Willkommen bei HDR Tessaly 3&lt;/h2&gt;&lt;p&gt;Laden Sie eine &lt;b&gt;Belichtungsreihe&lt;/b&gt; (bis zu 19 Bilder) oder ein &lt;b&gt;Einzelbild&lt;/b&gt; über das Menü &lt;i&gt;Datei&lt;/i&gt; oder die Werkzeugleiste. Die Bilder werden ausgerichtet, von Geisterbildern befreit, zu einem HDR-Bild verschmolzen und anschließend mit Tonemapping und Post-Processing bearbeitet.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Einzelbild laden: ein Bild, z.&amp;nbsp;B. JPEG, TIFF oder RAW&lt;/li&gt;&lt;li&gt;Belichtungsreihe laden: mehrere Aufnahmen derselben Szene&lt;/li&gt;&lt;li&gt;Projekt öffnen: eine gespeicherte Arbeit fortsetzen&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HomepageURL HDR VIREO</source>
        <translation>https://tessaly.example.org/</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>RAW-Anpassung</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Stile...</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Oberfläche ein-/ausblenden</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Vergleichsfenster</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Panorama-Betrachter</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Zeigt dieses Fenster bei jedem Programmstart.</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Schließt dieses Fenster.</translation>
    </message>
</context>
</TS>
