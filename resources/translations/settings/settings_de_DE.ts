<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>French</source>
        <translation>Französisch</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italienisch</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Spanisch</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Einstellungen speichern, anwenden und das Fenster schließen</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Änderungen verwerfen und das Fenster schließen</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Einstellungen speichern und anwenden; das Fenster bleibt offen</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Ordner, in dem Projekte geöffnet und gespeichert werden</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Ordner, in dem Belichtungsreihen geöffnet werden</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Ordner, in dem Einzelbilder geöffnet werden</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Ordner, in dem Ergebnisse und Exporte gespeichert werden</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma, mit dem das HDR-Bild berechnet wird</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Bilder mit dem HDR-Gamma anzeigen</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>OpenCL ein- oder ausschalten</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Diese Tooltips anzeigen oder ausblenden</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Kompression der Projektdateien</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Projekte behalten auch ihre Undo-Punkte</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Höchstzahl der Undo-Punkte; ältere werden gelöscht</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Speicherplatz, der beim Speichern von Undo-Punkten frei bleibt</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Previewgröße</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Preview in voller Größe berechnen</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Preview in schneller, verkleinerter Größe berechnen</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Größe der Preview in Megapixeln</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Dateiformat der an ein anderes Programm gesendeten Bilder</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Exportierte Dateien werden neben dem Quellbild gespeichert</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Text vor dem Dateinamen</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Text nach dem Dateinamen</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Das Programm, das an Ihren Bildbearbeiter gesendete Ergebnisse erhält</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Diese Einstellungen verändern die Berechnungszeit erheblich.</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Qualität der Berechnung</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Form des Berechnungskerns</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Der Berechnungskern</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Dichte der Abtastpunkte</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Glättung der Gewichtungskarten</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Belichtungskurve der Verschmelzung</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>Die Belichtungskurve</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Iterationen des Tonemappings</translation>
    </message>
    <message>
        <source>Tooltip SCA (Smart Colorspace Adaption) verwenden</source>
        <translation>Die Luminanzgewichte aus jedem Bild messen</translation>
    </message>
    <message>
        <source>Tooltip Supersampling</source>
        <translation>Die Luminanzgewichte pro Pixel messen</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Vorgegebene Luminanzgewichte</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Gewicht von Rot</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Gewicht von Grün</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Gewicht von Blau</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Die Farben</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Die Farben als Grau mit diesen Gewichten</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>JPEG-Qualität</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>JPEG-Kodierung optimieren</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>JPEG-Dateien progressiv speichern</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Kompression von TIFF-Dateien</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>schnell</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Kompression von PNG-Dateien</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>PNG-Dateien interlaced speichern</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Was nach dem Laden gezeigt wird</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Vor dem Verwerfen von Arbeit fragen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Vor dem Öffnen des RAW-Moduls einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Vor dem Öffnen des Gewichtungs-Painters einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Vor dem Öffnen des Stempelfensters einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Vor dem selektiven Zeichnen einen Undo-Punkt setzen</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Die Bildvorbereitung für Dateien aus anderen Programmen anzeigen</translation>
    </message>
    <message>
        <source>BundleIndentifier nicht gefuneden</source>
        <translation>Die gewählte Datei ist kein startbares Programm.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Achtung: Die Abtastdichte Stufe 5 braucht sehr lange.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Achtung: Die Abtastdichte Stufe 6 braucht extrem lange.</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm</source>
        <translation>&lt;h3&gt;Einstellungen&lt;/h3&gt;&lt;p&gt;Der Reiter &lt;b&gt;Programm&lt;/b&gt; enthält die Standardpfade, das HDR-Gamma und die Sprache; der Reiter &lt;b&gt;Export&lt;/b&gt; Format, Namen und Programme zum Senden der Ergebnisse.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;&lt;b&gt;Tooltips&lt;/b&gt; erklären jedes Bedienelement unter dem Mauszeiger.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow GammaConversion</source>
        <translation>&lt;p&gt;Das &lt;b&gt;HDR-Gamma&lt;/b&gt; dient der Berechnung des HDR-Bilds und, falls gewählt, seiner Anzeige.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;&lt;b&gt;Undo&lt;/b&gt;-Punkte können in Projekten gespeichert werden; die ältesten werden jenseits des Maximums oder bei vollem Datenträger entfernt.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Previewsize</source>
        <translation>&lt;p&gt;Die &lt;b&gt;Previewgröße&lt;/b&gt; legt die Größe des Arbeitsbilds fest; 1:1 und schnell ersetzen sie.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Berechnung</source>
        <translation>&lt;h3&gt;Berechnung&lt;/h3&gt;&lt;p&gt;Qualität, Abtastung und Luminanzkonvertierung der Berechnung.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;Dateiformate&lt;/h3&gt;&lt;p&gt;Optionen zum Speichern von JPEG-, TIFF- und PNG-Dateien.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatiken&lt;/h3&gt;&lt;p&gt;Erste Anzeige, Sicherheitsabfragen und automatische Undo-Punkte.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
