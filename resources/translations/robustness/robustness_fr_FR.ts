<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Das Speicherformat der Bilddaten im Projekt ist unbekannt</source>
        <translation>Le format d’enregistrement des données d’image du projet est inconnu</translation>
    </message>
    <message>
        <source>Das Projekt enthält kein Originalbild für die synthetischen Bilder</source>
        <translation>Le projet ne contient aucune image originale pour les images synthétiques</translation>
    </message>
    <message>
        <source>Für dieses Projekt steht nicht genug Arbeitsspeicher zur Verfügung</source>
        <translation>Mémoire insuffisante pour ce projet</translation>
    </message>
    <message>
        <source>Der Skalierungsfaktor der Vorschau im Projekt ist ungültig und wurde nicht übernommen</source>
        <translation>Le facteur d’échelle de l’aperçu du projet n’est pas valide et n’a pas été appliqué</translation>
    </message>
    <message>
        <source>Das Projekt nennt mehrere Masterbilder: das erste bleibt Master</source>
        <translation>Le projet désigne plusieurs images maîtresses : la première reste l’image maîtresse</translation>
    </message>
    <message>
        <source>Ungültige Werte der Belichtungen im Projekt wurden ersetzt</source>
        <translation>Des valeurs d’exposition non valides du projet ont été remplacées</translation>
    </message>
</context>
<context>
    <name>CPostProcessing</name>
    <message>
        <source>Die Voreinstellung enthält zu viele Operatoren; die ersten %1 wurden geladen</source>
        <translation>Le préréglage contient trop d’opérateurs ; les %1 premiers ont été chargés</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Das Bild ist zu groß für den verfügbaren Arbeitsspeicher</source>
        <translation>L’image est trop grande pour la mémoire disponible</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>Die Nutzungsstatistik kann nicht gespeichert werden:</source>
        <translation>Les statistiques d’utilisation ne peuvent pas être enregistrées :</translation>
    </message>
</context>
</TS>
