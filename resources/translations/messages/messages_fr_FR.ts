<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>CExposureSeries</name>
    <message>
        <source>Automatischer Schwarz/Weißpunkt</source>
        <translation>Point noir et blanc automatique</translation>
    </message>
    <message>
        <source>Belichtungen werden ermittelt</source>
        <translation>Détermination des expositions</translation>
    </message>
    <message>
        <source>Belichtungsreihen Optimierung abgeschlossen</source>
        <translation>Optimisation de la série d'expositions terminée</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird dekomprimiert</source>
        <translation>Décompression de l'image de la série</translation>
    </message>
    <message>
        <source>Belichtungsreihenbild wird komprimiert</source>
        <translation>Compression de l'image de la série</translation>
    </message>
    <message>
        <source>Berechne Belichtungsreihen Optimierung</source>
        <translation>Optimisation de la série d'expositions</translation>
    </message>
    <message>
        <source>Berechne Bildausrichtung</source>
        <translation>Calcul de l'alignement des images</translation>
    </message>
    <message>
        <source>Berechne Detail-Bildausrichtung</source>
        <translation>Calcul de l'alignement des détails</translation>
    </message>
    <message>
        <source>Berechne HDR-Bild</source>
        <translation>Calcul de l'image HDR</translation>
    </message>
    <message>
        <source>Berechne Mikrodetail-Bildausrichtung</source>
        <translation>Calcul de l'alignement des micro-détails</translation>
    </message>
    <message>
        <source>Berechne Rotate-Bildausrichtung</source>
        <translation>Calcul de l'alignement en rotation</translation>
    </message>
    <message>
        <source>Berechne Verschiebungs-Bildausrichtung</source>
        <translation>Calcul de l'alignement en translation</translation>
    </message>
    <message>
        <source>Berechne Zoom-Bildausrichtung</source>
        <translation>Calcul de l'alignement du zoom</translation>
    </message>
    <message>
        <source>Bild wird vorbereitet</source>
        <translation>Préparation de l'image</translation>
    </message>
    <message>
        <source>Bitte Geduld</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Dateifehler:</source>
        <translation>Erreur de fichier :</translation>
    </message>
    <message>
        <source>Die Bildgröße im Projekt ist ungültig</source>
        <translation>La taille d'image du projet n'est pas valide</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat eine zu geringe Auflösung.</source>
        <translation>Le fichier image chargé a une résolution trop faible.</translation>
    </message>
    <message>
        <source>Die geladene Bilddatei hat nicht die passene Auflösung.</source>
        <translation>Le fichier image chargé n'a pas la résolution correspondante.</translation>
    </message>
    <message>
        <source>Die maximale Anzahl ladbarer Bilddateien ist erreicht.</source>
        <translation>Le nombre maximal de fichiers image chargeables est atteint.</translation>
    </message>
    <message>
        <source>Eine Datei konnte nicht geschrieben werden</source>
        <translation>Un fichier n'a pas pu être écrit</translation>
    </message>
    <message>
        <source>Entrausche HDR-Bild</source>
        <translation>Réduction du bruit de l'image HDR</translation>
    </message>
    <message>
        <source>Ermittle Geisterbilder</source>
        <translation>Détection des images fantômes</translation>
    </message>
    <message>
        <source>Erstelle Preview Belichtungsreihe</source>
        <translation>Création de la série d'aperçu</translation>
    </message>
    <message>
        <source>Erzeuge Gewichtungsmaps</source>
        <translation>Création des cartes de pondération</translation>
    </message>
    <message>
        <source>Erzeuge Luminanz-Karte</source>
        <translation>Création de la carte de luminance</translation>
    </message>
    <message>
        <source>Erzeuge Previewbilder</source>
        <translation>Création des images d'aperçu</translation>
    </message>
    <message>
        <source>Erzeuge synthetische Bilder</source>
        <translation>Création des images synthétiques</translation>
    </message>
    <message>
        <source>Es konnten nicht alle Bilder geladen werden.</source>
        <translation>Toutes les images n'ont pas pu être chargées.</translation>
    </message>
    <message>
        <source>Fusioniere Belichtungsreihe</source>
        <translation>Fusion de la série d'expositions</translation>
    </message>
    <message>
        <source>Glätte Geisterbildbereiche</source>
        <translation>Lissage des zones fantômes</translation>
    </message>
    <message>
        <source>Glätte Gewichtungsmaps</source>
        <translation>Lissage des cartes de pondération</translation>
    </message>
    <message>
        <source>HDR-Berechnung abgeschlossen</source>
        <translation>Calcul HDR terminé</translation>
    </message>
    <message>
        <source>Keine aktive Belichtung für die HDR-Erzeugung vorhanden.</source>
        <translation>Aucune exposition active pour la création HDR.</translation>
    </message>
    <message>
        <source>Lade Projektdatei.</source>
        <translation>Chargement du fichier de projet.</translation>
    </message>
    <message>
        <source>Masterbild wird temporär umbelichtet</source>
        <translation>Réexposition temporaire de l'image de référence</translation>
    </message>
    <message>
        <source>Masterbild wird wieder hergestellt</source>
        <translation>Restauration de l'image de référence</translation>
    </message>
    <message>
        <source>Normalisiere Gewichtungsmaps</source>
        <translation>Normalisation des cartes de pondération</translation>
    </message>
    <message>
        <source>Projekt could not be loaded</source>
        <translation>Le projet n'a pas pu être chargé</translation>
    </message>
    <message>
        <source>Projekt geladen</source>
        <translation>Projet chargé</translation>
    </message>
    <message>
        <source>Projekt gespeichert</source>
        <translation>Projet enregistré</translation>
    </message>
    <message>
        <source>Speichere Projektdatei.</source>
        <translation>Enregistrement du fichier de projet.</translation>
    </message>
    <message>
        <source>Unnötige Bereiche werden entfernt</source>
        <translation>Suppression des zones inutiles</translation>
    </message>
    <message>
        <source>Zu viele aktive Belichtungen für die HDR-Erzeugung (höchstens %1).</source>
        <translation>Trop d'expositions actives pour la création HDR (%1 au maximum).</translation>
    </message>
    <message>
        <source>benötigt keine Ausrichtung</source>
        <translation>ne nécessite pas d'alignement</translation>
    </message>
    <message>
        <source>enthält einen Leerzeiger</source>
        <translation>contient un pointeur nul</translation>
    </message>
    <message>
        <source>enthält zu wenig Information</source>
        <translation>contient trop peu d'informations</translation>
    </message>
    <message>
        <source>erreichte keine Verbesserung</source>
        <translation>n'a apporté aucune amélioration</translation>
    </message>
    <message>
        <source>nicht genug freier Speicher verfügbar</source>
        <translation>mémoire libre insuffisante</translation>
    </message>
    <message>
        <source>wird temporär umbelichtet</source>
        <translation>est réexposée temporairement</translation>
    </message>
</context>
<context>
    <name>CImageLoader</name>
    <message>
        <source>Lade Bild</source>
        <translation>Chargement de l'image</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Chargement</translation>
    </message>
    <message>
        <source>Prüfe Datei</source>
        <translation>Vérification du fichier</translation>
    </message>
</context>
<context>
    <name>CLoadThread</name>
    <message>
        <source>Datei ist kein Bild</source>
        <translation>Le fichier n'est pas une image</translation>
    </message>
</context>
<context>
    <name>HDRApplication</name>
    <message>
        <source>Betriebssystem</source>
        <translation>Système d'exploitation</translation>
    </message>
    <message>
        <source>Client Version</source>
        <translation>Version du client</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Fehler ist aufgetreten</source>
        <translation>Une erreur grave s'est produite</translation>
    </message>
    <message>
        <source>Ein schwerwiegender Speicherfehler ist aufgetreten</source>
        <translation>Une erreur de mémoire grave s'est produite</translation>
    </message>
    <message>
        <source>Eine Projektdatei wurde gespeichert - dieses Projekt wird mit dem nächsten regulären Programmstart automatisch geladen.</source>
        <translation>Un fichier de projet a été enregistré - ce projet sera chargé automatiquement au prochain démarrage normal du programme.</translation>
    </message>
</context>
<context>
    <name>HDRProgressThread</name>
    <message>
        <source>Fortschritt</source>
        <translation>Progression</translation>
    </message>
</context>
<context>
    <name>HDRProgressWindow</name>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Es ist ein Fehler aufgetreten, Protokoll oder fortfahren</source>
        <translation>Une erreur s'est produite : consultez le journal ou continuez</translation>
    </message>
    <message>
        <source>Fortfahren</source>
        <translation>Continuer</translation>
    </message>
</context>
<context>
    <name>HDRStatisticWindow</name>
    <message>
        <source>Statistic Exit</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Statistic Window Title</source>
        <translation>Statistiques d'utilisation</translation>
    </message>
    <message>
        <source>tooltip StatistikWindow verlassen</source>
        <translation>Fermer la fenêtre des statistiques</translation>
    </message>
</context>
<context>
    <name>IExposure</name>
    <message>
        <source>Datei konnte nicht geladen werden.</source>
        <translation>Le fichier n'a pas pu être chargé.</translation>
    </message>
    <message>
        <source>Die Bilddatei konnte nicht neu geladen werden</source>
        <translation>Le fichier image n'a pas pu être rechargé</translation>
    </message>
    <message>
        <source>Die neu geladene Bilddatei hat nicht die passene Auflösung</source>
        <translation>Le fichier image rechargé n'a pas la résolution correspondante</translation>
    </message>
    <message>
        <source>Entrauschen wird berechnet</source>
        <translation>Calcul de la réduction du bruit</translation>
    </message>
    <message>
        <source>Es steht nicht genug Arbeitsspeicher zur Verfügung.</source>
        <translation>La mémoire disponible est insuffisante.</translation>
    </message>
    <message>
        <source>Es steht nicht genügend Arbeitsspeicher zur Verfügung.</source>
        <translation>La mémoire disponible est insuffisante.</translation>
    </message>
    <message>
        <source>Hotpixel werden entfernt</source>
        <translation>Suppression des pixels chauds</translation>
    </message>
    <message>
        <source>Kritischer Fehler</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>Weißabgleich wird berechnet</source>
        <translation>Calcul de la balance des blancs</translation>
    </message>
    <message>
        <source>dunkle Bereiche werden optimiert</source>
        <translation>optimisation des zones sombres</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>Architektur, Innenraum</source>
        <translation>Architecture, Intérieur</translation>
    </message>
    <message>
        <source>Architektur, Klar</source>
        <translation>Architecture, Net</translation>
    </message>
    <message>
        <source>Architektur, Nacht</source>
        <translation>Architecture, Nuit</translation>
    </message>
    <message>
        <source>Architektur, Struktur</source>
        <translation>Architecture, Texture</translation>
    </message>
    <message>
        <source>Kunst, Malerei</source>
        <translation>Art, Peinture</translation>
    </message>
    <message>
        <source>Kunst, Relief</source>
        <translation>Art, Relief</translation>
    </message>
    <message>
        <source>Kunst, Retro, Nebel</source>
        <translation>Art, Rétro, Brume</translation>
    </message>
    <message>
        <source>Kunst, Zeichnung</source>
        <translation>Art, Dessin</translation>
    </message>
    <message>
        <source>Landschaft, Herbst</source>
        <translation>Paysage, Automne</translation>
    </message>
    <message>
        <source>Landschaft, Himmel</source>
        <translation>Paysage, Ciel</translation>
    </message>
    <message>
        <source>Landschaft, Nebel</source>
        <translation>Paysage, Brume</translation>
    </message>
    <message>
        <source>Landschaft, Wolken</source>
        <translation>Paysage, Nuages</translation>
    </message>
    <message>
        <source>Natur, Ausgewogen</source>
        <translation>Nature, Équilibré</translation>
    </message>
    <message>
        <source>Natur, Details</source>
        <translation>Nature, Détails</translation>
    </message>
    <message>
        <source>Natur, Hell</source>
        <translation>Nature, Lumineux</translation>
    </message>
    <message>
        <source>Natur, Weich</source>
        <translation>Nature, Doux</translation>
    </message>
    <message>
        <source>Schwarzweiß, Filter</source>
        <translation>Noir et blanc, Filtre</translation>
    </message>
    <message>
        <source>Schwarzweiß, Klassisch</source>
        <translation>Noir et blanc, Classique</translation>
    </message>
    <message>
        <source>Schwarzweiß, Kontrast</source>
        <translation>Noir et blanc, Contraste</translation>
    </message>
    <message>
        <source>Schwarzweiß, Sepia, Herbst</source>
        <translation>Noir et blanc, Sépia, Automne</translation>
    </message>
    <message>
        <source>Surreal, Grunge</source>
        <translation>Surréaliste, Grunge</translation>
    </message>
    <message>
        <source>Surreal, Kräftig</source>
        <translation>Surréaliste, Intense</translation>
    </message>
    <message>
        <source>Surreal, Leuchten</source>
        <translation>Surréaliste, Lueur</translation>
    </message>
    <message>
        <source>Surreal, Nebel, Herbst</source>
        <translation>Surréaliste, Brume, Automne</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Belichtungsoptimierung</source>
        <translation>Optimisation des expositions</translation>
    </message>
    <message>
        <source>Bildausrichtung</source>
        <translation>Alignement des images</translation>
    </message>
    <message>
        <source>Bilder laden</source>
        <translation>Chargement des images</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Préparation des images</translation>
    </message>
    <message>
        <source>Geisterbildkorrektur</source>
        <translation>Correction des images fantômes</translation>
    </message>
    <message>
        <source>HDR Erzeugung</source>
        <translation>Création HDR</translation>
    </message>
    <message>
        <source>Ladevorgang</source>
        <translation>Chargement</translation>
    </message>
</context>
<context>
    <name>Statistic</name>
    <message>
        <source>About Fenster angezeigt</source>
        <translation>Fenêtre « À propos » affichée</translation>
    </message>
    <message>
        <source>An Externe Programme übertragene Bilddateien</source>
        <translation>Fichiers image transmis à d'autres programmes</translation>
    </message>
    <message>
        <source>Aufwendigste Berechnung (in Sekunden)</source>
        <translation>Calcul le plus long (en secondes)</translation>
    </message>
    <message>
        <source>Belichtungsreihe horizontal gespiegelt</source>
        <translation>Série d'expositions retournée horizontalement</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach links rotiert</source>
        <translation>Série d'expositions pivotée à gauche</translation>
    </message>
    <message>
        <source>Belichtungsreihe nach rechts rotiert</source>
        <translation>Série d'expositions pivotée à droite</translation>
    </message>
    <message>
        <source>Belichtungsreihe vertikal gespiegelt</source>
        <translation>Série d'expositions retournée verticalement</translation>
    </message>
    <message>
        <source>Belichtungsreihen eingeladen</source>
        <translation>Séries d'expositions chargées</translation>
    </message>
    <message>
        <source>Belichtungsreihen per Drag &amp; Drop geladen</source>
        <translation>Séries d'expositions chargées par glisser-déposer</translation>
    </message>
    <message>
        <source>Benchmark geöffnet</source>
        <translation>Banc d'essai ouvert</translation>
    </message>
    <message>
        <source>Bestehende Projekte eingeladen</source>
        <translation>Projets existants chargés</translation>
    </message>
    <message>
        <source>Bilddaten-Browser geöffnet</source>
        <translation>Navigateur de données d'image ouvert</translation>
    </message>
    <message>
        <source>Durchschnittliche Anzahl Bilddateien pro Belichtungsreihe</source>
        <translation>Nombre moyen de fichiers image par série d'expositions</translation>
    </message>
    <message>
        <source>EXIF-Informationen geöffnet</source>
        <translation>Informations EXIF ouvertes</translation>
    </message>
    <message>
        <source>Echtzeit Animationsmodus</source>
        <translation>Mode d'animation en temps réel</translation>
    </message>
    <message>
        <source>Einstellungen geöffnet</source>
        <translation>Réglages ouverts</translation>
    </message>
    <message>
        <source>Einzelbilder eingeladen</source>
        <translation>Images individuelles chargées</translation>
    </message>
    <message>
        <source>Einzelbilder per Drag &amp; Drop geladen</source>
        <translation>Images individuelles chargées par glisser-déposer</translation>
    </message>
    <message>
        <source>Ergebnisbilder gespeichert</source>
        <translation>Images résultantes enregistrées</translation>
    </message>
    <message>
        <source>Fenster zurückgesetzt</source>
        <translation>Fenêtres réinitialisées</translation>
    </message>
    <message>
        <source>Geladene Wiederherstellungspunkte</source>
        <translation>Points de restauration chargés</translation>
    </message>
    <message>
        <source>Gesicherte Wiederherstellungspunkte</source>
        <translation>Points de restauration enregistrés</translation>
    </message>
    <message>
        <source>Grenzpixelanzeige angesehen</source>
        <translation>Affichage des pixels écrêtés consulté</translation>
    </message>
    <message>
        <source>Größte geladene Bilddatei (in Megapixel)</source>
        <translation>Plus grand fichier image chargé (en mégapixels)</translation>
    </message>
    <message>
        <source>HDR-Painter aktiviert</source>
        <translation>Peintre HDR activé</translation>
    </message>
    <message>
        <source>Hilfe geöffnet</source>
        <translation>Aide ouverte</translation>
    </message>
    <message>
        <source>Homepage aufgerufen</source>
        <translation>Page d'accueil consultée</translation>
    </message>
    <message>
        <source>Höchste Anzahl von Bilddateien in einer Belichtungsreihe</source>
        <translation>Nombre maximal de fichiers image dans une série d'expositions</translation>
    </message>
    <message>
        <source>In Belichtungsreihen geladene Bilddateien</source>
        <translation>Fichiers image chargés dans des séries d'expositions</translation>
    </message>
    <message>
        <source>Kratzer &amp; Sensorfehlerkorrektur geöffnet</source>
        <translation>Correction des rayures et défauts de capteur ouverte</translation>
    </message>
    <message>
        <source>Laden &amp; Speichern</source>
        <translation>Chargement et enregistrement</translation>
    </message>
    <message>
        <source>Modulnutzung</source>
        <translation>Utilisation des modules</translation>
    </message>
    <message>
        <source>Neue Projekte angelegt</source>
        <translation>Nouveaux projets créés</translation>
    </message>
    <message>
        <source>Ordner per Drag &amp; Drop geladen</source>
        <translation>Dossiers chargés par glisser-déposer</translation>
    </message>
    <message>
        <source>Panoramaviewer geöffnet</source>
        <translation>Visionneuse panoramique ouverte</translation>
    </message>
    <message>
        <source>Post-Processing &amp; Voreinstellungen</source>
        <translation>Post-traitement et préréglages</translation>
    </message>
    <message>
        <source>Preset-Combiner</source>
        <translation>Combinateur de préréglages</translation>
    </message>
    <message>
        <source>Programmstarts</source>
        <translation>Démarrages du programme</translation>
    </message>
    <message>
        <source>Projekte per Drag &amp; Drop geladen</source>
        <translation>Projets chargés par glisser-déposer</translation>
    </message>
    <message>
        <source>RAW-Entwicklung geöffnet</source>
        <translation>Développement RAW ouvert</translation>
    </message>
    <message>
        <source>Rotation nachträglich ausgerichtet</source>
        <translation>Rotation alignée après coup</translation>
    </message>
    <message>
        <source>Stapelverarbeitung geöffnet</source>
        <translation>Traitement par lots ouvert</translation>
    </message>
    <message>
        <source>Statistik</source>
        <translation>Statistiques</translation>
    </message>
    <message>
        <source>Updatepage aufgerufen</source>
        <translation>Page de mise à jour consultée</translation>
    </message>
    <message>
        <source>Verschiebungen nachträglich ausgerichtet</source>
        <translation>Décalages alignés après coup</translation>
    </message>
    <message>
        <source>Vom Plugin importierte Bilddateien</source>
        <translation>Fichiers image importés depuis le module externe</translation>
    </message>
    <message>
        <source>Voreinstellungen erzeugt</source>
        <translation>Préréglages créés</translation>
    </message>
    <message>
        <source>Voreinstellungen exportiert</source>
        <translation>Préréglages exportés</translation>
    </message>
    <message>
        <source>Voreinstellungen gelöscht</source>
        <translation>Préréglages supprimés</translation>
    </message>
    <message>
        <source>Voreinstellungen importiert</source>
        <translation>Préréglages importés</translation>
    </message>
    <message>
        <source>Voreinstellungen umbenannt</source>
        <translation>Préréglages renommés</translation>
    </message>
    <message>
        <source>Zoom nachträglich ausgerichtet</source>
        <translation>Zoom aligné après coup</translation>
    </message>
    <message>
        <source>Zusatzfunktionen</source>
        <translation>Fonctions supplémentaires</translation>
    </message>
</context>
</TS>
