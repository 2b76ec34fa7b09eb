<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>CCropWindow</name>
    <message>
        <source>Crop Window Title</source>
        <translation>Crop and caption</translation>
    </message>
    <message>
        <source>Crop Window Exposure Series Title</source>
        <translation>Crop the exposure series</translation>
    </message>
    <message>
        <source>Texteingabe</source>
        <translation>Caption text</translation>
    </message>
    <message>
        <source>tooltip Crop Window SubTitle</source>
        <translation>Text of the caption; an empty field means no caption</translation>
    </message>
    <message>
        <source>tooltip Crop Window Background</source>
        <translation>Show the caption on a half-transparent dark box</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Small</source>
        <translation>Small lettering</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Normal</source>
        <translation>Normal lettering</translation>
    </message>
    <message>
        <source>tooltip Crop Window Font Large</source>
        <translation>Large lettering</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Bottom</source>
        <translation>Caption along the bottom edge</translation>
    </message>
    <message>
        <source>tooltip Crop Window Position Top</source>
        <translation>Caption along the top edge</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>tooltip Crop Window Reset</source>
        <translation>Reset the selection and the caption</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tooltip Crop Window Speichern</source>
        <translation>Save the picture with this crop and this caption</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tooltip Crop Window Abbrechen</source>
        <translation>Close the window without applying anything</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Übernehmen</source>
        <translation>Crop every picture of the exposure series to the chosen part</translation>
    </message>
    <message>
        <source>tooltip Crop Window Exposure Series Abbrechen</source>
        <translation>Close the window without changing the exposure series</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Bilddaten werden zugeschnitten</source>
        <translation>Cropping the pictures</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Gewählter Ausschnitt unterschreitet die Mindestgröße. Ausschnitt wird anpasst</source>
        <translation>The chosen part is smaller than the minimum size. The part is enlarged.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Berechne Post Processing</source>
        <translation>Calculating post-processing</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Tonemapping</source>
        <translation>Tone mapping</translation>
    </message>
</context>
</TS>
