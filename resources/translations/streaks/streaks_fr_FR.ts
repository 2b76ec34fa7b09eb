<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>PPOperators.xml</name>
    <message>
        <source>Kirlian Leuchten</source>
        <translation>Lueur Kirlian</translation>
    </message>
    <message>
        <source>Kirlian Weichzeichnung</source>
        <translation>Flou doux Kirlian</translation>
    </message>
    <message>
        <source>Verflüssigen</source>
        <translation>Liquéfier</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longueur</translation>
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
        <translation>Cohésion</translation>
    </message>
    <message>
        <source>Unruhe</source>
        <translation>Agitation</translation>
    </message>
    <message>
        <source>kurz</source>
        <translation>court</translation>
    </message>
    <message>
        <source>lang</source>
        <translation>long</translation>
    </message>
    <message>
        <source>klar</source>
        <translation>calme</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glättung</source>
        <translation>Lisse le champ de pente qui guide les traînées.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Länge</source>
        <translation>Règle la portée des traînées lumineuses.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Glow</source>
        <translation>Règle la luminosité de la lueur.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Bild</source>
        <translation>Règle la part de l’image conservée sous la lueur.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Basis</source>
        <translation>Fait partir les traînées du côté sombre ou du côté clair des contours.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Kohäsion</source>
        <translation>Courbe les traînées le long de la structure de l’image.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Unruhe</source>
        <translation>Ajoute des ondulations aléatoires aux traînées.</translation>
    </message>
    <message>
        <source>tooltip SM Kirlian Farbton</source>
        <translation>Règle la couleur vers laquelle les traînées s’estompent.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Glättung</source>
        <translation>Lisse le champ de pente qui guide le flou.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Länge</source>
        <translation>Règle la longueur des chemins de flou.</translation>
    </message>
    <message>
        <source>tooltip SM SoftKirlian Kohäsion</source>
        <translation>Attire les chemins vers les voisins plus sombres (+) ou plus clairs (−).</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Glättung</source>
        <translation>Lisse le champ de pente qui guide l’écoulement.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Länge</source>
        <translation>Règle la distance sur laquelle l’image coule.</translation>
    </message>
    <message>
        <source>tooltip SM FluidKirlian Kohäsion</source>
        <translation>Attire l’écoulement vers les voisins plus sombres (+) ou plus clairs (−).</translation>
    </message>
</context>
</TS>
