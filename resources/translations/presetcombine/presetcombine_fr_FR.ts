<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPresetCombineWindow</name>
    <message>
        <source>Voreinstellungen kombinieren</source>
        <translation>Combiner des préréglages</translation>
    </message>
    <message>
        <source>PostProcessing Preset A</source>
        <translation>Préréglage A : ses opérateurs s’exécutent en premier</translation>
    </message>
    <message>
        <source>PostProcessing Preset B</source>
        <translation>Préréglage B : ses opérateurs s’exécutent après ceux de A</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox A</source>
        <translation>Aperçu du préréglage A sur l’image actuelle</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox B</source>
        <translation>Aperçu du préréglage B sur l’image actuelle</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox Result</source>
        <translation>Aperçu du préréglage combiné : tous les opérateurs de A, puis tous ceux de B</translation>
    </message>
    <message>
        <source>Addieren</source>
        <translation>Additionner</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>Kombinieren ausführen</source>
        <translation>Enregistrer le préréglage combiné comme nouveau préréglage utilisateur</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Kombinieren abbrechen</source>
        <translation>Fermer sans créer de préréglage</translation>
    </message>
    <message>
        <source>HDRPresetCombineWindow Addition</source>
        <translation>&lt;h3&gt;Combiner des préréglages&lt;/h3&gt;&lt;p&gt;Choisissez le préréglage A à gauche et le préréglage B à droite. Le nouveau préréglage applique d’abord tous les opérateurs de A, puis tous ceux de B ; son résultat sur l’image actuelle s’affiche en dessous.&lt;/p&gt;&lt;p&gt;« Combiner » l’enregistre sous le nom de votre choix comme nouveau préréglage utilisateur.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Saisissez un nom :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die kombinierte Voreinstellung konnte nicht gespeichert werden.</source>
        <translation>Le préréglage combiné n’a pas pu être enregistré.</translation>
    </message>
</context>
<context>
    <name>HDRAlgorithmBrowser</name>
    <message>
        <source>Varianten-Browser</source>
        <translation>Navigateur de variantes</translation>
    </message>
    <message>
        <source>Browser schließen</source>
        <translation>Fermer le navigateur</translation>
    </message>
    <message>
        <source>tooltip VariantenBrowser schließen</source>
        <translation>Ferme le navigateur de variantes sans appliquer de variante. Un double-clic sur une variante l’applique.</translation>
    </message>
</context>
</TS>
