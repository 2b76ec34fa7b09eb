<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Loupe : à gauche l’image avant le post-traitement, à droite après, à l’endroit sous le pointeur. La touche %1 fige la loupe ou la libère.</translation>
    </message>
</context>
</TS>
