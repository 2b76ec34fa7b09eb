<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>Program</name>
    <message>
        <source>VERSION_NAME</source>
        <translation>Test en_US</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Program en_US</translation>
    </message>
</context>
</TS>
