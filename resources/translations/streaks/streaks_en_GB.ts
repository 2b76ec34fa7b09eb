<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Kirlian glow</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Kirlian soft blur</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquify</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Kohäsion</source>
        <translation>Cohesion</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Unrest</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>short</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>calm</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glättung</source>
        <translation>Smooths the slope field that steers the streaks.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Länge</source>
        <translation>Sets how far the glowing streaks reach.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glow</source>
        <translation>Sets the brightness of the glow.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Bild</source>
        <translation>Sets how much of the image stays under the glow.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Basis</source>
        <translation>Lets the streaks flow from the dark or from the bright side of the edges.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Kohäsion</source>
        <translation>Bends the streaks along the image structure.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Unruhe</source>
        <translation>Adds random wiggles to the streaks.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Farbton</source>
        <translation>Sets the colour the streaks fade to.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Glättung</source>
        <translation>Smooths the slope field that steers the blur.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Länge</source>
        <translation>Sets the length of the blur paths.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Kohäsion</source>
        <translation>Pulls the paths towards darker (+) or brighter (−) neighbours.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Glättung</source>
        <translation>Smooths the slope field that steers the flow.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Länge</source>
        <translation>Sets how far the image runs.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Kohäsion</source>
        <translation>Pulls the flow towards darker (+) or brighter (−) neighbours.</translation>
    </message>
</context>
</TS>
