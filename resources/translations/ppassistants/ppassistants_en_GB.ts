<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>-180°</source>
        <translation>-180°</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>180°</source>
        <translation>180°</translation>
    </message>
    <message>
        <source>Beton/Wolken</source>
        <translation>Concrete/clouds</translation>
    </message>
    <message>
        <source>Bildmittelwert</source>
        <translation>Image mean</translation>
    </message>
    <message>
        <source>Blüten</source>
        <translation>Blossoms</translation>
    </message>
    <message>
        <source>Deckkraft</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>Detailschutz</source>
        <translation>Detail protection</translation>
    </message>
    <message>
        <source>Dämmerung</source>
        <translation>Dusk</translation>
    </message>
    <message>
        <source>Farbton</source>
        <translation>Hue</translation>
    </message>
    <message>
        <source>Farbtonungen</source>
        <translation>Colour toning</translation>
    </message>
    <message>
        <source>Filmtyp</source>
        <translation>Film type</translation>
    </message>
    <message>
        <source>Glättung</source>
        <translation>Smoothing</translation>
    </message>
    <message>
        <source>Grauwandlung</source>
        <translation>Grey conversion</translation>
    </message>
    <message>
        <source>Herbstlaub</source>
        <translation>Autumn leaves</translation>
    </message>
    <message>
        <source>Himmel</source>
        <translation>Sky</translation>
    </message>
    <message>
        <source>Himmel/Wolken</source>
        <translation>Sky/clouds</translation>
    </message>
    <message>
        <source>Holz/Steine</source>
        <translation>Wood/stone</translation>
    </message>
    <message>
        <source>Intensität</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Körnung</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Lichter</source>
        <translation>Highlights</translation>
    </message>
    <message>
        <source>Lichtwirkung</source>
        <translation>Light effect</translation>
    </message>
    <message>
        <source>Mitteltöne</source>
        <translation>Mid-tones</translation>
    </message>
    <message>
        <source>Nacht</source>
        <translation>Night</translation>
    </message>
    <message>
        <source>Sand</source>
        <translation>Sand</translation>
    </message>
    <message>
        <source>Sand/Steine</source>
        <translation>Sand/stones</translation>
    </message>
    <message>
        <source>Schatten</source>
        <translation>Shadows</translation>
    </message>
    <message>
        <source>Schnee/Wolken</source>
        <translation>Snow/clouds</translation>
    </message>
    <message>
        <source>Struktur-Assistent</source>
        <translation>Structure assistant</translation>
    </message>
    <message>
        <source>Supersampling</source>
        <translation>Supersampling</translation>
    </message>
    <message>
        <source>Sättigung</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Tageslicht</source>
        <translation>Daylight</translation>
    </message>
    <message>
        <source>Tooltip ColorTones Reset</source>
        <translation>Remove the colour toning</translation>
    </message>
    <message>
        <source>Tooltip Colortones 1</source>
        <translation>Tone 1: warm red with cyan shadows</translation>
    </message>
    <message>
        <source>Tooltip Colortones 2</source>
        <translation>Tone 2: blue with orange</translation>
    </message>
    <message>
        <source>Tooltip Colortones 3</source>
        <translation>Tone 3: green with magenta</translation>
    </message>
    <message>
        <source>Tooltip Colortones 4</source>
        <translation>Tone 4: cyan with red</translation>
    </message>
    <message>
        <source>Tooltip Colortones 5</source>
        <translation>Tone 5: turquoise with rose</translation>
    </message>
    <message>
        <source>Tooltip Colortones 6</source>
        <translation>Tone 6: violet with yellow-green</translation>
    </message>
    <message>
        <source>Tooltip Colortones 7</source>
        <translation>Tone 7: yellow with blue</translation>
    </message>
    <message>
        <source>Tooltip Colortones 8</source>
        <translation>Tone 8: gentle red with cyan</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter Reset</source>
        <translation>Back to a neutral grey conversion without colour filter</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter blau</source>
        <translation>Blue filter: lightens the sky, emphasises haze</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter cyan</source>
        <translation>Cyan filter: lightens water and sky</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter gelb</source>
        <translation>Yellow filter: a gently darkened sky, as seen by the eye</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter grun</source>
        <translation>Green filter: lightens foliage, darkens reds</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter orange</source>
        <translation>Orange filter: darker sky, smoother skin</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter rot</source>
        <translation>Red filter: darkens blue skies strongly, lightens reds</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter violett</source>
        <translation>Violet filter: lightens blue and red, darkens green</translation>
    </message>
    <message>
        <source>Tooltip Farbfilter weiss</source>
        <translation>No colour filter: all colours count alike</translation>
    </message>
    <message>
        <source>Tooltip FilmType Browser Button</source>
        <translation>Compare all film types side by side and choose one</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp</source>
        <translation>The analogue film whose look the picture takes</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PostButton</source>
        <translation>Apply the film type after the post-processing operators</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp PreButton</source>
        <translation>Apply the film type before the post-processing operators</translation>
    </message>
    <message>
        <source>Tooltip Filmtyp ResetButton</source>
        <translation>No film type</translation>
    </message>
    <message>
        <source>Tooltip SCA ComboBox</source>
        <translation>How the colours are weighted into brightness: by the settings, by the picture's mean or per pixel</translation>
    </message>
    <message>
        <source>Wasser/Himmel</source>
        <translation>Water/sky</translation>
    </message>
    <message>
        <source>Wolken/Gischt</source>
        <translation>Clouds/spray</translation>
    </message>
    <message>
        <source>Wolken/Nebel</source>
        <translation>Clouds/fog</translation>
    </message>
    <message>
        <source>andere</source>
        <translation>other</translation>
    </message>
    <message>
        <source>blauer Himmel</source>
        <translation>blue sky</translation>
    </message>
    <message>
        <source>gering</source>
        <translation>low</translation>
    </message>
    <message>
        <source>geringe Schärfe</source>
        <translation>low sharpness</translation>
    </message>
    <message>
        <source>gringe Farbe</source>
        <translation>weak colour</translation>
    </message>
    <message>
        <source>grünes Laub</source>
        <translation>green leaves</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>high</translation>
    </message>
    <message>
        <source>hohe Schärfe</source>
        <translation>high sharpness</translation>
    </message>
    <message>
        <source>inaktiv</source>
        <translation>inactive</translation>
    </message>
    <message>
        <source>intelligenter Farbraum (SCA)</source>
        <translation>Smart colour space (SCA)</translation>
    </message>
    <message>
        <source>kräftige Farbe</source>
        <translation>strong colour</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>mittlere Schärfe</source>
        <translation>medium sharpness</translation>
    </message>
    <message>
        <source>normale Farbe</source>
        <translation>normal colour</translation>
    </message>
    <message>
        <source>organisch</source>
        <translation>organic</translation>
    </message>
    <message>
        <source>schwach</source>
        <translation>weak</translation>
    </message>
    <message>
        <source>stark</source>
        <translation>strong</translation>
    </message>
    <message>
        <source>tooltip ColorTones Angle Slider</source>
        <translation>Hue of the toning; the counter tone lies opposite</translation>
    </message>
    <message>
        <source>tooltip ColorTones Deckkraft Slider</source>
        <translation>How strongly the toning covers the picture</translation>
    </message>
    <message>
        <source>tooltip ColorTones Saturation Slider</source>
        <translation>Saturation of the two toning colours</translation>
    </message>
    <message>
        <source>tooltip Farbtonungen Groupbox</source>
        <translation>Tone the picture in a main colour and its counter colour</translation>
    </message>
    <message>
        <source>tooltip Filmtype Graining Slider</source>
        <translation>Amount of film grain</translation>
    </message>
    <message>
        <source>tooltip Filmtype Intensity Slider</source>
        <translation>How strongly the film type acts</translation>
    </message>
    <message>
        <source>tooltip Greyscale Farbton Slider</source>
        <translation>Hue of the colour filter</translation>
    </message>
    <message>
        <source>tooltip Greyscale Intensity Slider</source>
        <translation>Strength of the colour filter</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Dämmerung</source>
        <translation>Tone mapping twice: the light of dusk</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Nacht</source>
        <translation>Tone mapping three times: the light of night</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung Tageslicht</source>
        <translation>Tone mapping once: daylight</translation>
    </message>
    <message>
        <source>tooltip Lichtwirkung im Tonemapping</source>
        <translation>How often the tone mapping of every preset is applied</translation>
    </message>
    <message>
        <source>tooltip SCA anzeigen an/aus</source>
        <translation>Show the luminance picture of the colour space adaption</translation>
    </message>
    <message>
        <source>tooltip Struktur Glättung Slider</source>
        <translation>How softly the detected structure classes blend into each other</translation>
    </message>
    <message>
        <source>tooltip Struktur Slider</source>
        <translation>How strongly the post-processing acts on this structure class</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Altstadt</source>
        <translation>Old town: sky, wood and stone, concrete and clouds</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Blumen</source>
        <translation>Flowers: sky, blossoms and greenery</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Farbe</source>
        <translation>Split the picture by colour strength</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Full</source>
        <translation>Set all structure values to 100 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Helligkeit</source>
        <translation>Split the picture by brightness</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Landschaft</source>
        <translation>Landscape: greenery, blue sky, clouds and fog</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schneeberge</source>
        <translation>Snowy mountains: snow and clouds, blue sky, greenery</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Schärfe</source>
        <translation>Split the picture by sharpness</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Strand</source>
        <translation>Beach: sand, water and sky, clouds and spray</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wald</source>
        <translation>Forest: green leaves, autumn leaves, sky</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Wüste</source>
        <translation>Desert: sand and stones, greenery, sky</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ Zero</source>
        <translation>Set all structure values to 0 %</translation>
    </message>
    <message>
        <source>tooltip Struktur Typ keiner</source>
        <translation>No structure type</translation>
    </message>
    <message>
        <source>tooltip Struktur anzeigen</source>
        <translation>Show the detected structure (the optimizer pauses)</translation>
    </message>
    <message>
        <source>tooltip Struktur-Assistent</source>
        <translation>Treat the parts of a scene differently by their structure</translation>
    </message>
    <message>
        <source>tooltip TM Detailschutz Slider</source>
        <translation>Hold the tone mapping back at strong edges</translation>
    </message>
    <message>
        <source>tooltip intelligenter Farbraum (SCA) Groupbox</source>
        <translation>Smart colour space adaption: how colour turns into brightness</translation>
    </message>
</context>
</TS>
