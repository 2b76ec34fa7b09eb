<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDRAboutWindow</name>
    <message>
        <source>Über HDR Tessaly</source>
        <translation>À propos de HDR Tessaly</translation>
    </message>
    <message>
        <source>About copyright text &amp; links</source>
        <translation>© HDR Tessaly developers&lt;/H4&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>About credits Liste</source>
        <translation>&lt;p&gt;Icons: &lt;b&gt;Silk&lt;/b&gt; icon set by Mark James, &lt;a href=&quot;http://www.famfamfam.com/lab/icons/silk/&quot;&gt;famfamfam.com&lt;/a&gt;, licensed under Creative Commons Attribution 2.5.&lt;/p&gt;&lt;p&gt;Qt 6 (LGPL&amp;nbsp;3), FreeImage (FreeImage Public License), zlib.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox Credits</source>
        <translation>Remerciements</translation>
    </message>
    <message>
        <source>About License Liste</source>
        <translation>&lt;p&gt;This program uses the FreeImage open source image library under the FreeImage Public License (see &lt;a href=&quot;https://freeimage.sourceforge.io&quot;&gt;freeimage.sourceforge.io&lt;/a&gt;), and the Qt toolkit under the GNU Lesser General Public License version 3.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About Groupbox License</source>
        <translation>Licences</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>About verlassen</source>
        <translation>Ferme cette fenêtre.</translation>
    </message>
</context>
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Informationen</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>Belichtungsreihe</source>
        <translation>Série d’expositions</translation>
    </message>
    <message>
        <source>HDR Algorithmen</source>
        <translation>Algorithmes HDR</translation>
    </message>
    <message>
        <source>Exif-Informationen</source>
        <translation>Informations Exif</translation>
    </message>
    <message>
        <source>HDR-Histogramm</source>
        <translation>Histogramme HDR</translation>
    </message>
    <message>
        <source>Expertenmodus</source>
        <translation>Mode expert</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>Timeline Window</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>HDR Tessaly Start</source>
        <translation>&lt;h2&gt;Bienvenue dans HDR Tessaly 3&lt;/h2&gt;&lt;p&gt;Chargez une &lt;b&gt;série d’expositions&lt;/b&gt; (jusqu’à 19 images) ou une &lt;b&gt;image seule&lt;/b&gt; depuis le menu &lt;i&gt;Fichier&lt;/i&gt; ou la barre d’outils. Les images sont alignées, débarrassées des fantômes, fusionnées en une image HDR puis traitées par le mappage des tons et le post-traitement.&lt;/p&gt;&lt;ul&gt;&lt;li&gt;Charger une image : une image, p. ex. JPEG, TIFF ou RAW&lt;/li&gt;&lt;li&gt;Charger une série d’expositions : plusieurs prises de la même scène&lt;/li&gt;&lt;li&gt;Ouvrir un projet : reprendre un travail enregistré&lt;/li&gt;&lt;/ul&gt;&lt;p&gt;&lt;a href=&quot;CODE_HOMEPAGEURL&quot;&gt;CODE_HOMEPAGEURL&lt;/a&gt;&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Alle Dateien</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>HDR-Tessaly Projektdatei</source>
        <translation>Fichier de projet HDR Tessaly</translation>
    </message>
    <message>
        <source>Automatisch gespeichertes Projekt</source>
        <translation>Projet enregistré automatiquement</translation>
    </message>
    <message>
        <source>Es wurde ein automatisch gespeichertes Projekt gefunden. Wollen Sie dieses einladen?</source>
        <translation>Un projet enregistré automatiquement a été trouvé. Voulez-vous le charger ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>HomepageURL HDR VIREO</source>
        <translation>https://tessaly.example.org/</translation>
    </message>
    <message>
        <source>Startseite</source>
        <translation>Page d’accueil</translation>
    </message>
    <message>
        <source>Projekt öffnen...</source>
        <translation>Ouvrir un projet...</translation>
    </message>
    <message>
        <source>Beispiel laden</source>
        <translation>Charger un exemple</translation>
    </message>
    <message>
        <source>Projekt speichern</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Projekt speichern unter...</source>
        <translation>Enregistrer le projet sous...</translation>
    </message>
    <message>
        <source>Einzelbild laden...</source>
        <translation>Charger une image...</translation>
    </message>
    <message>
        <source>Belichtungsreihe laden...</source>
        <translation>Charger une série d’expositions...</translation>
    </message>
    <message>
        <source>Belichtungsreihen-Browser...</source>
        <translation>Navigateur de séries...</translation>
    </message>
    <message>
        <source>Ergebnisbild speichern...</source>
        <translation>Enregistrer l’image résultat...</translation>
    </message>
    <message>
        <source>Überträgt das aktuelle Bild an die ausgewählte Anwendung der &apos;tessaly&apos;-Produktfamilie.</source>
        <translation>Transmet l’image actuelle à l’application choisie de la gamme « tessaly ».</translation>
    </message>
    <message>
        <source>Wählen Sie eine Anwendung der &apos;tessaly&apos;-Produktfamilie für die Übertragung.</source>
        <translation>Choisissez une application de la gamme « tessaly » pour la transmission.</translation>
    </message>
    <message>
        <source>Ergebnisbild extern öffnen</source>
        <translation>Ouvrir l’image résultat ailleurs</translation>
    </message>
    <message>
        <source>Undopunkt setzen</source>
        <translation>Créer un point d’annulation</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Chronologie</translation>
    </message>
    <message>
        <source>Panorama Viewer</source>
        <translation>Visionneuse panoramique</translation>
    </message>
    <message>
        <source>Compare Window</source>
        <translation>Fenêtre de comparaison</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Raw Adjust Window</source>
        <translation>Fenêtre de réglage RAW</translation>
    </message>
    <message>
        <source>Belichtungsreihe bearbeiten</source>
        <translation>Modifier la série d’expositions</translation>
    </message>
    <message>
        <source>Gewichtungsmaps bearbeiten</source>
        <translation>Modifier les cartes de pondération</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Mappage des tons/Post-traitement</translation>
    </message>
    <message>
        <source>RAW-Entwicklung...</source>
        <translation>Développement RAW...</translation>
    </message>
    <message>
        <source>Fenster zurücksetzen</source>
        <translation>Réinitialiser les fenêtres</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Réglages...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung (HDR + Tonemapping)...</source>
        <translation>Traitement par lots (HDR + mappage des tons)...</translation>
    </message>
    <message>
        <source>Stapelverarbeitung (HDR)...</source>
        <translation>Traitement par lots (HDR)...</translation>
    </message>
    <message>
        <source>HDR Tessaly Homepage</source>
        <translation>Site de HDR Tessaly</translation>
    </message>
    <message>
        <source>Benchmark</source>
        <translation>Banc d’essai</translation>
    </message>
    <message>
        <source>Über HDR Tessaly...</source>
        <translation>À propos de HDR Tessaly...</translation>
    </message>
    <message>
        <source>Informationsfenster</source>
        <translation>Fenêtre d’informations</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Histogramm</source>
        <translation>Histogramme</translation>
    </message>
    <message>
        <source>Interface ein/ausblenden</source>
        <translation>Afficher/masquer l’interface</translation>
    </message>
    <message>
        <source>Addon importieren</source>
        <translation>Importer un module</translation>
    </message>
    <message>
        <source>Addon entfernen</source>
        <translation>Supprimer un module</translation>
    </message>
    <message>
        <source>Addon Informationen</source>
        <translation>Informations sur les modules</translation>
    </message>
    <message>
        <source>Ergebnisbild drucken...</source>
        <translation>Imprimer l’image résultat...</translation>
    </message>
    <message>
        <source>Undopunkt holen</source>
        <translation>Rétablir un point d’annulation</translation>
    </message>
    <message>
        <source>Bildsequenz Player</source>
        <translation>Lecteur de séquence</translation>
    </message>
    <message>
        <source>HDR Tessaly updatePage</source>
        <translation>Page de mise à jour HDR Tessaly</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Pinsel</source>
        <translation>Pinceau</translation>
    </message>
    <message>
        <source>Stempel</source>
        <translation>Tampon</translation>
    </message>
    <message>
        <source>Weichzeichnen</source>
        <translation>Adoucir</translation>
    </message>
    <message>
        <source>Glätten</source>
        <translation>Lisser</translation>
    </message>
    <message>
        <source>Radieren</source>
        <translation>Gommer</translation>
    </message>
    <message>
        <source>Pinsel kleiner</source>
        <translation>Pinceau plus petit</translation>
    </message>
    <message>
        <source>Pinsel größer</source>
        <translation>Pinceau plus grand</translation>
    </message>
    <message>
        <source>Alles entgeisten</source>
        <translation>Tout dé-fantômer</translation>
    </message>
    <message>
        <source>Alles löschen</source>
        <translation>Tout effacer</translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Projekte...</source>
        <translation>Projets...</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Édition</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>Styles...</source>
        <translation>Styles...</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Outils</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Addons</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Werkzeugleiste</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Bildfunktionen</source>
        <translation>Fonctions d’image</translation>
    </message>
    <message>
        <source>Malwerkzeuge</source>
        <translation>Outils de peinture</translation>
    </message>
    <message>
        <source>64-Bit</source>
        <translation>64 bits</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Ambient</source>
        <translation>Couleur du cadre : ambiante</translation>
    </message>
    <message>
        <source>Rahmenfarbe: Graukarte</source>
        <translation>Couleur du cadre : carte grise</translation>
    </message>
</context>
<context>
    <name>HDRWelcomeWindow</name>
    <message>
        <source>Willkommen</source>
        <translation>Bienvenue</translation>
    </message>
    <message>
        <source>Fenster immer anzeigen</source>
        <translation>Toujours afficher cette fenêtre</translation>
    </message>
    <message>
        <source>tooltip Checkbox immer anzeigen</source>
        <translation>Affiche cette fenêtre à chaque démarrage.</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Welcome verlassen</source>
        <translation>Ferme cette fenêtre.</translation>
    </message>
</context>
</TS>
