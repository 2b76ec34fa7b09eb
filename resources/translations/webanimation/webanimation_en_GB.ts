<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>Web-Animationen</source>
        <translation>Web animations</translation>
    </message>
    <message>
        <source>tooltip Web-Animationen</source>
        <translation>Writes the result as a web animation: the exposures are wiped in one after the other, followed by the result, as a picture sequence with a web page that plays it</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Autor:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Title</source>
        <translation>Title shown above the animation on the web page</translation>
    </message>
    <message>
        <source>Tooltip WebAnim Autor</source>
        <translation>Author shown after the title on the web page</translation>
    </message>
    <message>
        <source>Jpg-Qualität</source>
        <translation>JPEG quality</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>tooltip Jpg-Qualität</source>
        <translation>JPEG quality of the animation's pictures: higher values give sharper but larger files</translation>
    </message>
    <message>
        <source>Web-Animation speichern</source>
        <translation>Save web animation</translation>
    </message>
    <message>
        <source>tooltip Web-Animation speichern</source>
        <translation>Asks for a folder and writes the animation's pictures and its web page into a new dated folder there, then opens the page in the web browser</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Speicherpfad auswählen</source>
        <translation>Choose the folder to save to</translation>
    </message>
    <message>
        <source>Erstellt mit</source>
        <translation>Made with</translation>
    </message>
    <message>
        <source>Video speichern</source>
        <translation>Save video</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Web-Animation</source>
        <translation>Web animation</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
</context>
</TS>
