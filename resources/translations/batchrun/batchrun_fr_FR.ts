<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRBatchWindow</name>
    <message>
        <source>HDRBatchWindow Infotext</source>
        <translation>&lt;h3&gt;Traitement par lots&lt;/h3&gt;&lt;p&gt;Choisissez un dossier source : ses images sont regroupées en séries d'expositions. Vérifiez et modifiez les séries, choisissez le dossier cible, le format de sortie et les préréglages, puis lancez le calcul. Chaque série active est calculée en taille réelle et enregistrée dans le dossier cible.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRBatchWindowBrowser Infotext</source>
        <translation>&lt;h3&gt;Navigateur de séries d'expositions&lt;/h3&gt;&lt;p&gt;Choisissez un dossier : ses images sont regroupées en séries d'expositions. Ouvrez une série en double-cliquant sur son résultat, ou marquez des images et chargez-les.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Zielpfad auswählen</source>
        <translation>Choisir le dossier cible</translation>
    </message>
    <message>
        <source>starte...</source>
        <translation>démarrage...</translation>
    </message>
    <message>
        <source>Progress Stapelverarbeitung starten</source>
        <translation>Démarrage du traitement par lots</translation>
    </message>
    <message>
        <source>Wird abgebrochen</source>
        <translation>Annulation en cours</translation>
    </message>
    <message>
        <source>Datei konnte nicht verschoben werden: %1</source>
        <translation>Le fichier n'a pas pu être déplacé : %1</translation>
    </message>
    <message>
        <source>Verknüpfung oder Datei außerhalb des Quellordners übersprungen: %1</source>
        <translation>Lien ou fichier hors du dossier source ignoré : %1</translation>
    </message>
</context>
<context>
    <name>HDRBatchProcessThread</name>
    <message>
        <source>HDR Berechnung</source>
        <translation>Calcul HDR</translation>
    </message>
    <message>
        <source>Belichtungsreihe konnte nicht geladen werden.</source>
        <translation>La série d'expositions n'a pas pu être chargée.</translation>
    </message>
    <message>
        <source>Zu wenig Arbeitsspeicher</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>Post Processing</source>
        <translation>Post-traitement</translation>
    </message>
    <message>
        <source>Speichere</source>
        <translation>Enregistrement de</translation>
    </message>
    <message>
        <source>Dateifehler: %1 konnte nicht erstellt werden</source>
        <translation>Erreur de fichier : %1 n'a pas pu être créé</translation>
    </message>
    <message>
        <source>von einem anderen Vorgang gesperrt</source>
        <translation>verrouillé par un autre processus</translation>
    </message>
    <message>
        <source>Das Ergebnis %1 wurde nicht vermerkt, eine neue Suche in seinem Ordner nimmt es als Belichtung auf: %2</source>
        <translation>Le résultat %1 n'a pas été consigné ; une nouvelle recherche dans son dossier le prendra pour une exposition : %2</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Stapelverarbeitung</source>
        <translation>Traitement par lots</translation>
    </message>
</context>
</TS>
