<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Deutsch</source>
        <translation>German</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>English GB</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>English US</translation>
    </message>
    <message>
        <source>French</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Reset the settings of this tab to their defaults</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Save the settings, apply them and close the window</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Discard the changes and close the window</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Save and apply the settings; the window stays open</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Default folders</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projects</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Exposure series</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Single images</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Result images</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Presets</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Folder in which project files are opened and saved</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Folder in which exposure series are opened</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Folder in which single images are opened</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Folder in which results and exports are saved</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choose folder</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Gamma options</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>HDR gamma value</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma with which the HDR image is calculated</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>HDR gamma in the image display</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Show images with the HDR gamma</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Display language</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Requires a restart of the program.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>GPU acceleration</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Use OpenCL</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Switch OpenCL on or off</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Tooltips</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Show tooltips</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Show or hide these tooltips</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Compression of project files</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Undo storage</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Save undo steps in projects</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Projects also keep their undo points</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>Maximum undo steps</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Most undo points kept; older ones are deleted</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>Minimum free disk space</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Disk space to keep free when undo points are stored</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Preview size</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>1:1 pixels</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Calculate the preview at full size</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Calculate the preview at a fast reduced size</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>megapixels</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Size of the preview in megapixels</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>External programs</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Export format:</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8-bit (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8-bit (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16-bit (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>File format of images sent to another program</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Save export files in the original folder</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Exported files are saved beside the source image</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>File prefix:</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Text placed before the file name</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>File suffix:</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Text placed after the file name</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Image editor</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Image editor CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Image editor LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Image editor ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>The program that receives results sent to your image editor</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choose program</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Quality</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>These settings change the calculation time considerably.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Calculation quality</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimal</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximal</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Quality of the calculation</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadric</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Shape of the calculation kernel</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>The calculation kernel</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Sample rate</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>low</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extreme</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultimate</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Density of the samples</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>HDR options</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Smoothing mode</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinear</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinear</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadlinear</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Smoothing of the weight maps</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Exposure curve</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>dark</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>bright</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Exposure curve of the merge</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>The exposure curve</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Tone mapping options</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Iterations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Iterations of the tone mapping</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Luminance conversion</translation>
    </message>
    <message>
        <source>SCA (Smart Colorspace Adaption) verwenden</source>
        <translation>Use SCA (Smart Colorspace Adaption)</translation>
    </message>
    <message>
        <source>Tooltip SCA (Smart Colorspace Adaption) verwenden</source>
        <translation>Measure the luminance weights from each image</translation>
    </message>
    <message>
        <source>Supersampling (erhöhte Berechnungszeit)</source>
        <translation>Supersampling (longer calculation)</translation>
    </message>
    <message>
        <source>Tooltip Supersampling</source>
        <translation>Measure the luminance weights per pixel</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation>SDTV</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Preset luminance weights</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Weight of red</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Weight of green</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Weight of blue</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>The colours</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>The colours as grey with these weights</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>small file</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>Optimised JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Optimise the JPEG encoding</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Save progressive JPEG</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Save JPEG files progressively</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>uncompressed</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>PackBits</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Compression of TIFF files</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>fast</translation>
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
        <translation>Compression of PNG files</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Interlaced</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Save PNG files interlaced</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Primary display</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>First display:</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>HDR image</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Tone mapping/post-processing</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>What is shown after loading</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Safety questions</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Always ask before discarding work</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Ask before work is discarded</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>Automatic undo points</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>Automatic undo point before RAW development</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Set an undo point before the RAW module opens</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>Automatic undo point before the HDR painter</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Set an undo point before the weight-map painter opens</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>Automatic undo point before sensor defect correction</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Set an undo point before the stencil window opens</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>Automatic undo point before selective painting</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Set an undo point before selective painting</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Image preparation</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Show image preparation on import</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Show the image preparation for files arriving from other programs</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>filename</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden.</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>Programme (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>BundleIndentifier nicht gefuneden</source>
        <translation>The chosen file is not a program that can be started.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Caution: sample density level 5 takes a very long time.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Caution: sample density level 6 takes an extremely long time.</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm</source>
        <translation>&lt;h3&gt;Settings&lt;/h3&gt;&lt;p&gt;The &lt;b&gt;Program&lt;/b&gt; tab holds the default folders, the HDR gamma and the display language; the &lt;b&gt;Export&lt;/b&gt; tab the format, name and programs for sending results.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;&lt;b&gt;Tooltips&lt;/b&gt; explain each control when the pointer rests on it.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow GammaConversion</source>
        <translation>&lt;p&gt;The &lt;b&gt;HDR gamma&lt;/b&gt; is used when the HDR image is calculated and, if chosen, when it is shown.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;&lt;b&gt;Undo&lt;/b&gt; points can be saved in projects; the oldest are removed beyond the maximum or when the disk gets full.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Previewsize</source>
        <translation>&lt;p&gt;The &lt;b&gt;preview size&lt;/b&gt; sets how large the working picture is; 1:1 and fast override it.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Berechnung</source>
        <translation>&lt;h3&gt;Calculation&lt;/h3&gt;&lt;p&gt;Quality, sampling and luminance conversion of the calculation.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;File formats&lt;/h3&gt;&lt;p&gt;Options for saving JPEG, TIFF and PNG files.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatics&lt;/h3&gt;&lt;p&gt;What is shown first, safety questions and automatic undo points.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
