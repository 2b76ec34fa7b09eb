<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRSlider</name>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
</context>
<context>
    <name>HDRInfoDialog</name>
    <message>
        <source>Informationen</source>
        <translation>Informations</translation>
    </message>
</context>
<context>
    <name>HDRPositionPicker</name>
    <message>
        <source>eSplGradation custom</source>
        <translation>Personnalisée</translation>
    </message>
    <message>
        <source>eSplGradation linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>eSplGradation over exposed</source>
        <translation>Surexposée</translation>
    </message>
    <message>
        <source>eSplGradation under exposed</source>
        <translation>Sous-exposée</translation>
    </message>
    <message>
        <source>eSplGradation compress</source>
        <translation>Compresser</translation>
    </message>
    <message>
        <source>eSplGradation expand</source>
        <translation>Étirer</translation>
    </message>
    <message>
        <source>eSplGradation compress intense</source>
        <translation>Compresser fortement</translation>
    </message>
    <message>
        <source>eSplGradation overexpand</source>
        <translation>Surétirer</translation>
    </message>
    <message>
        <source>eSplGradation bright light</source>
        <translation>Lumière vive</translation>
    </message>
    <message>
        <source>eSplGradation deep shadow</source>
        <translation>Ombres profondes</translation>
    </message>
    <message>
        <source>eSplGradation Artwork</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>eSplGradation inverted</source>
        <translation>Inversée</translation>
    </message>
    <message>
        <source>eSplEffect custom</source>
        <translation>Personnalisé</translation>
    </message>
    <message>
        <source>eSplEffect flat</source>
        <translation>Uniforme</translation>
    </message>
    <message>
        <source>eSplEffect lights</source>
        <translation>Hautes lumières</translation>
    </message>
    <message>
        <source>eSplEffect midtones</source>
        <translation>Tons moyens</translation>
    </message>
    <message>
        <source>eSplEffect shadows</source>
        <translation>Ombres</translation>
    </message>
    <message>
        <source>eSplEffect extremes</source>
        <translation>Extrêmes</translation>
    </message>
    <message>
        <source>eSplEffect constant low</source>
        <translation>Montée douce</translation>
    </message>
    <message>
        <source>eSplEffect cut extremes</source>
        <translation>Couper les extrêmes</translation>
    </message>
    <message>
        <source>eSplEffect protect light</source>
        <translation>Protéger les hautes lumières</translation>
    </message>
    <message>
        <source>eSplEffect protect shadow</source>
        <translation>Protéger les ombres</translation>
    </message>
    <message>
        <source>eSplEffect protect light&amp;shadow</source>
        <translation>Protéger hautes lumières et ombres</translation>
    </message>
    <message>
        <source>eSplEffect centered</source>
        <translation>Centré</translation>
    </message>
    <message>
        <source>tooltip Position Picker Position Pick Button</source>
        <translation>Choisir une position dans l’aperçu</translation>
    </message>
    <message>
        <source>Pipette</source>
        <translation>Pipette</translation>
    </message>
</context>
<context>
    <name>CTextureSelector</name>
    <message>
        <source>Texture Selector</source>
        <translation>Sélecteur de texture</translation>
    </message>
</context>
</TS>
