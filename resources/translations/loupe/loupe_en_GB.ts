<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de_DE">
<context>
    <name>HDRPostProcessingDockWidget</name>
    <message>
        <source>tooltip Radar groupBox</source>
        <translation>Loupe: the picture before post-processing on the left, after it on the right, at the spot under the pointer. The key %1 locks the loupe in place or releases it.</translation>
    </message>
</context>
</TS>
