<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>HDROptionsWindow</name>
    <message>
        <source>Deutsch</source>
        <translation>Allemand</translation>
    </message>
    <message>
        <source>English GB</source>
        <translation>Anglais GB</translation>
    </message>
    <message>
        <source>English US</source>
        <translation>Anglais US</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Italian</source>
        <translation>Italien</translation>
    </message>
    <message>
        <source>Espanol</source>
        <translation>Espagnol</translation>
    </message>
    <message>
        <source>Einstellungen</source>
        <translation>Réglages</translation>
    </message>
    <message>
        <source>Programm</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportation</translation>
    </message>
    <message>
        <source>Einstellungen auf Standardwerte zurücksetzen</source>
        <translation>Rétablir les valeurs par défaut de cet onglet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Einstellungen Bestätigen</source>
        <translation>Enregistrer et appliquer les paramètres, puis fermer la fenêtre</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Einstellungen Abbrechen</source>
        <translation>Abandonner les modifications et fermer la fenêtre</translation>
    </message>
    <message>
        <source>Übernehmen</source>
        <translation>Appliquer</translation>
    </message>
    <message>
        <source>Einstellungen Übernehmen</source>
        <translation>Enregistrer et appliquer les paramètres ; la fenêtre reste ouverte</translation>
    </message>
    <message>
        <source>Standardpfade</source>
        <translation>Dossiers par défaut</translation>
    </message>
    <message>
        <source>Projekte</source>
        <translation>Projets</translation>
    </message>
    <message>
        <source>Belichtungsreihen</source>
        <translation>Séries d'expositions</translation>
    </message>
    <message>
        <source>Einzelbilder</source>
        <translation>Images uniques</translation>
    </message>
    <message>
        <source>Ergebnisbilder</source>
        <translation>Images résultats</translation>
    </message>
    <message>
        <source>Voreinstellungen</source>
        <translation>Préréglages</translation>
    </message>
    <message>
        <source>PATH_PROJECTS</source>
        <translation>Dossier d'ouverture et d'enregistrement des projets</translation>
    </message>
    <message>
        <source>PATH_SERIES</source>
        <translation>Dossier d'ouverture des séries d'expositions</translation>
    </message>
    <message>
        <source>PATH_SINGLE</source>
        <translation>Dossier d'ouverture des images uniques</translation>
    </message>
    <message>
        <source>PATH_RESULTS</source>
        <translation>Dossier d'enregistrement des résultats et exportations</translation>
    </message>
    <message>
        <source>Pfad auswählen</source>
        <translation>Choisir le dossier</translation>
    </message>
    <message>
        <source>Gamma Optionen</source>
        <translation>Options de gamma</translation>
    </message>
    <message>
        <source>HDR Gamma-Wert</source>
        <translation>Valeur gamma HDR</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma Wert</source>
        <translation>Gamma avec lequel l'image HDR est calculée</translation>
    </message>
    <message>
        <source>HDR-Gamma in der Bildanzeige</source>
        <translation>Gamma HDR dans l'affichage</translation>
    </message>
    <message>
        <source>Tooltip HDR Gamma View</source>
        <translation>Afficher les images avec le gamma HDR</translation>
    </message>
    <message>
        <source>Sprache</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Anzeigesprache</source>
        <translation>Langue d'affichage</translation>
    </message>
    <message>
        <source>Erfordert einen Neustart des Programms.</source>
        <translation>Nécessite un redémarrage du programme.</translation>
    </message>
    <message>
        <source>GPU Beschleunigung</source>
        <translation>Accélération GPU</translation>
    </message>
    <message>
        <source>OpenCL verwenden</source>
        <translation>Utiliser OpenCL</translation>
    </message>
    <message>
        <source>OpenCL aktivieren/deaktivieren</source>
        <translation>Activer ou désactiver OpenCL</translation>
    </message>
    <message>
        <source>Groupbox ToolTips</source>
        <translation>Infobulles</translation>
    </message>
    <message>
        <source>ToolTips Aktivieren</source>
        <translation>Afficher les infobulles</translation>
    </message>
    <message>
        <source>ToolTips aktivieren/deaktivieren</source>
        <translation>Afficher ou masquer ces infobulles</translation>
    </message>
    <message>
        <source>Kompression</source>
        <translation>Compression</translation>
    </message>
    <message>
        <source>Stufe</source>
        <translation>Niveau</translation>
    </message>
    <message>
        <source>aus</source>
        <translation>désactivé</translation>
    </message>
    <message>
        <source>hoch</source>
        <translation>élevé</translation>
    </message>
    <message>
        <source>Tooltip Projektkompression</source>
        <translation>Compression des fichiers de projet</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Annulation</translation>
    </message>
    <message>
        <source>Undo-Speicherung</source>
        <translation>Stockage des annulations</translation>
    </message>
    <message>
        <source>Undo Stufen in Projekten speichern</source>
        <translation>Enregistrer les étapes d'annulation dans les projets</translation>
    </message>
    <message>
        <source>Tooltip Undo in Projekten speichern</source>
        <translation>Les projets conservent aussi leurs points d'annulation</translation>
    </message>
    <message>
        <source>maximale Undo-Stufen</source>
        <translation>Étapes d'annulation maximales</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>10</source>
        <translation>10</translation>
    </message>
    <message>
        <source>20</source>
        <translation>20</translation>
    </message>
    <message>
        <source>50</source>
        <translation>50</translation>
    </message>
    <message>
        <source>beliebig</source>
        <translation>illimité</translation>
    </message>
    <message>
        <source>tooltip m_pUndoMaxAmount</source>
        <translation>Nombre maximal de points d'annulation conservés ; les plus anciens sont supprimés</translation>
    </message>
    <message>
        <source>minimal freier Speicherplatz</source>
        <translation>Espace disque libre minimal</translation>
    </message>
    <message>
        <source>Tooltip UndoSafetySpeicherplatz</source>
        <translation>Espace disque à garder libre lors de l'enregistrement des points d'annulation</translation>
    </message>
    <message>
        <source>Groupbox Previewgröße</source>
        <translation>Taille de l'aperçu</translation>
    </message>
    <message>
        <source>Previewgröße</source>
        <translation>Taille de l'aperçu</translation>
    </message>
    <message>
        <source>1:1 Pixel</source>
        <translation>Pixels 1:1</translation>
    </message>
    <message>
        <source>schnell</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>Tooltip 1:1 Pixel</source>
        <translation>Calculer l'aperçu en taille réelle</translation>
    </message>
    <message>
        <source>Tooltip Schnell</source>
        <translation>Calculer l'aperçu en taille réduite rapide</translation>
    </message>
    <message>
        <source>Megapixel</source>
        <translation>mégapixels</translation>
    </message>
    <message>
        <source>Tooltip HDR Preview Size</source>
        <translation>Taille de l'aperçu en mégapixels</translation>
    </message>
    <message>
        <source>Externe Programme</source>
        <translation>Programmes externes</translation>
    </message>
    <message>
        <source>Exportformat:</source>
        <translation>Format d'exportation :</translation>
    </message>
    <message>
        <source>TIF 8-Bit (*.tif)</source>
        <translation>TIF 8 bits (*.tif)</translation>
    </message>
    <message>
        <source>Jpeg 8-Bit (*.jpg)</source>
        <translation>JPEG 8 bits (*.jpg)</translation>
    </message>
    <message>
        <source>TIFF 16-Bit (*.tiff)</source>
        <translation>TIFF 16 bits (*.tiff)</translation>
    </message>
    <message>
        <source>tooltip Exportformat</source>
        <translation>Format des images envoyées à un autre programme</translation>
    </message>
    <message>
        <source>Exportdateien im Originalpfad speichern</source>
        <translation>Enregistrer les exportations dans le dossier d'origine</translation>
    </message>
    <message>
        <source>Tooltip im Originalpfad speichern</source>
        <translation>Les fichiers exportés sont enregistrés à côté de l'image source</translation>
    </message>
    <message>
        <source>Datei-Prefix:</source>
        <translation>Préfixe :</translation>
    </message>
    <message>
        <source>Prefix eingeben</source>
        <translation>Texte placé avant le nom du fichier</translation>
    </message>
    <message>
        <source>Datei-Suffix:</source>
        <translation>Suffixe :</translation>
    </message>
    <message>
        <source>Suffix eingeben</source>
        <translation>Texte placé après le nom du fichier</translation>
    </message>
    <message>
        <source>Bildbearbeiter</source>
        <translation>Éditeur d'images</translation>
    </message>
    <message>
        <source>Bildbearbeiter CS6</source>
        <translation>Éditeur d'images CS6</translation>
    </message>
    <message>
        <source>Bildbearbeiter LR4</source>
        <translation>Éditeur d'images LR4</translation>
    </message>
    <message>
        <source>Bildbearbeiter ELE11</source>
        <translation>Éditeur d'images ELE11</translation>
    </message>
    <message>
        <source>EXTERNAL_EDITOR</source>
        <translation>Le programme qui reçoit les résultats envoyés à votre éditeur d'images</translation>
    </message>
    <message>
        <source>Programm auswählen</source>
        <translation>Choisir le programme</translation>
    </message>
    <message>
        <source>Qualität</source>
        <translation>Qualité</translation>
    </message>
    <message>
        <source>Warnung CalcOptions</source>
        <translation>Ces réglages modifient fortement le temps de calcul.</translation>
    </message>
    <message>
        <source>Berechnungsqualität</source>
        <translation>Qualité de calcul</translation>
    </message>
    <message>
        <source>minimal</source>
        <translation>minimale</translation>
    </message>
    <message>
        <source>maximal</source>
        <translation>maximale</translation>
    </message>
    <message>
        <source>m_pQualitySlider</source>
        <translation>Qualité du calcul</translation>
    </message>
    <message>
        <source>Superquadrik</source>
        <translation>Superquadrique</translation>
    </message>
    <message>
        <source>klein</source>
        <translation>petit</translation>
    </message>
    <message>
        <source>groß</source>
        <translation>grand</translation>
    </message>
    <message>
        <source>m_pSuperquadricSlider</source>
        <translation>Forme du noyau de calcul</translation>
    </message>
    <message>
        <source>m_pQualityLabel</source>
        <translation>Le noyau de calcul</translation>
    </message>
    <message>
        <source>Abtastrate</source>
        <translation>Taux d'échantillonnage</translation>
    </message>
    <message>
        <source>niedrig</source>
        <translation>faible</translation>
    </message>
    <message>
        <source>normal</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>ultra</source>
        <translation>ultra</translation>
    </message>
    <message>
        <source>extrem</source>
        <translation>extrême</translation>
    </message>
    <message>
        <source>ultimativ</source>
        <translation>ultime</translation>
    </message>
    <message>
        <source>Tooltip Abtastrate low</source>
        <translation>Densité des échantillons</translation>
    </message>
    <message>
        <source>HDR Optionen</source>
        <translation>Options HDR</translation>
    </message>
    <message>
        <source>Glättungsmodus</source>
        <translation>Mode de lissage</translation>
    </message>
    <message>
        <source>Linear</source>
        <translation>Linéaire</translation>
    </message>
    <message>
        <source>Bilinear</source>
        <translation>Bilinéaire</translation>
    </message>
    <message>
        <source>Trilinear</source>
        <translation>Trilinéaire</translation>
    </message>
    <message>
        <source>Quadlinear</source>
        <translation>Quadrilinéaire</translation>
    </message>
    <message>
        <source>m_pBlurModeComboBox</source>
        <translation>Lissage des cartes de poids</translation>
    </message>
    <message>
        <source>Belichtungskurve</source>
        <translation>Courbe d'exposition</translation>
    </message>
    <message>
        <source>dunkel</source>
        <translation>sombre</translation>
    </message>
    <message>
        <source>hell</source>
        <translation>clair</translation>
    </message>
    <message>
        <source>m_pOptimizeSlider</source>
        <translation>Courbe d'exposition de la fusion</translation>
    </message>
    <message>
        <source>m_pOptimizeLabel</source>
        <translation>La courbe d'exposition</translation>
    </message>
    <message>
        <source>Tonemapping Optionen</source>
        <translation>Options de mappage des tons</translation>
    </message>
    <message>
        <source>Iterationen</source>
        <translation>Itérations</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>aucune</translation>
    </message>
    <message>
        <source>Tooltip Options m_pTM3dRSlider</source>
        <translation>Itérations du mappage des tons</translation>
    </message>
    <message>
        <source>Luminanzkonvertierung</source>
        <translation>Conversion de luminance</translation>
    </message>
    <message>
        <source>SCA (Smart Colorspace Adaption) verwenden</source>
        <translation>Utiliser SCA (Smart Colorspace Adaption)</translation>
    </message>
    <message>
        <source>Tooltip SCA (Smart Colorspace Adaption) verwenden</source>
        <translation>Mesurer les poids de luminance sur chaque image</translation>
    </message>
    <message>
        <source>Supersampling (erhöhte Berechnungszeit)</source>
        <translation>Suréchantillonnage (calcul plus long)</translation>
    </message>
    <message>
        <source>Tooltip Supersampling</source>
        <translation>Mesurer les poids de luminance par pixel</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>SDTV</source>
        <translation>SDTV</translation>
    </message>
    <message>
        <source>HDTV</source>
        <translation>HDTV</translation>
    </message>
    <message>
        <source>m_pLuminancePresetsComboBox</source>
        <translation>Poids de luminance prédéfinis</translation>
    </message>
    <message>
        <source>Rot</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>m_pLuminanceRSlider</source>
        <translation>Poids du rouge</translation>
    </message>
    <message>
        <source>Grün</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>m_pLuminanceGSlider</source>
        <translation>Poids du vert</translation>
    </message>
    <message>
        <source>Blau</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>m_pLuminanceBSlider</source>
        <translation>Poids du bleu</translation>
    </message>
    <message>
        <source>m_pLuminanceColorLabel</source>
        <translation>Les couleurs</translation>
    </message>
    <message>
        <source>m_pLuminanceGrayLabel</source>
        <translation>Les couleurs en gris avec ces poids</translation>
    </message>
    <message>
        <source>Jpeg</source>
        <translation>JPEG</translation>
    </message>
    <message>
        <source>kleine Datei</source>
        <translation>petit fichier</translation>
    </message>
    <message>
        <source>Tooltip jpg qualität</source>
        <translation>Qualité JPEG</translation>
    </message>
    <message>
        <source>Optimiertes Jpeg</source>
        <translation>JPEG optimisé</translation>
    </message>
    <message>
        <source>Tooltip Jpeg optimize</source>
        <translation>Optimiser l'encodage JPEG</translation>
    </message>
    <message>
        <source>Progressive Jpeg speichern</source>
        <translation>Enregistrer en JPEG progressif</translation>
    </message>
    <message>
        <source>Tooltip Jpeg progressive</source>
        <translation>Enregistrer les JPEG en mode progressif</translation>
    </message>
    <message>
        <source>Tiff</source>
        <translation>TIFF</translation>
    </message>
    <message>
        <source>nicht komprimiert</source>
        <translation>non compressé</translation>
    </message>
    <message>
        <source>Packbits</source>
        <translation>PackBits</translation>
    </message>
    <message>
        <source>Deflate</source>
        <translation>Deflate</translation>
    </message>
    <message>
        <source>LZW</source>
        <translation>LZW</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Tif Compression Type</source>
        <translation>Compression des fichiers TIFF</translation>
    </message>
    <message>
        <source>Png</source>
        <translation>PNG</translation>
    </message>
    <message>
        <source>png compress schnell</source>
        <translation>rapide</translation>
    </message>
    <message>
        <source>png compress normal</source>
        <translation>normale</translation>
    </message>
    <message>
        <source>png compress maximal</source>
        <translation>maximale</translation>
    </message>
    <message>
        <source>Tooltip Fileformat Png Compression Type</source>
        <translation>Compression des fichiers PNG</translation>
    </message>
    <message>
        <source>Interlaced</source>
        <translation>Entrelacé</translation>
    </message>
    <message>
        <source>Tooltip png interlace</source>
        <translation>Enregistrer les PNG entrelacés</translation>
    </message>
    <message>
        <source>Primäre Anzeige</source>
        <translation>Affichage principal</translation>
    </message>
    <message>
        <source>Erste Bildanzeige:</source>
        <translation>Premier affichage :</translation>
    </message>
    <message>
        <source>HDR-Bild</source>
        <translation>Image HDR</translation>
    </message>
    <message>
        <source>Tonemapping/Post-Processing</source>
        <translation>Mappage des tons/post-traitement</translation>
    </message>
    <message>
        <source>Tooltip AutoFirstImage ComboBox</source>
        <translation>Ce qui est affiché après le chargement</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen</source>
        <translation>Confirmations</translation>
    </message>
    <message>
        <source>Sicherheitsabfragen immer anzeigen</source>
        <translation>Toujours demander avant d'abandonner un travail</translation>
    </message>
    <message>
        <source>Tooltip Sicherheitsabfragen CheckBox</source>
        <translation>Demander avant qu'un travail soit abandonné</translation>
    </message>
    <message>
        <source>automatische Undo-Punkte</source>
        <translation>Points d'annulation automatiques</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der RAW-Entwicklung</source>
        <translation>Point d'annulation automatique avant le développement RAW</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoRAW CheckBox</source>
        <translation>Créer un point d'annulation avant l'ouverture du module RAW</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem HDR-Painter</source>
        <translation>Point d'annulation automatique avant le peintre HDR</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoHDRpaint CheckBox</source>
        <translation>Créer un point d'annulation avant l'ouverture du peintre de cartes de poids</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor der Sensorfehlerkorrektur</source>
        <translation>Point d'annulation automatique avant la correction des défauts du capteur</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoStencil CheckBox</source>
        <translation>Créer un point d'annulation avant l'ouverture de la fenêtre des tampons</translation>
    </message>
    <message>
        <source>automatischen Undo-Punkt vor dem selektiven Zeichnen</source>
        <translation>Point d'annulation automatique avant la peinture sélective</translation>
    </message>
    <message>
        <source>Tooltip AutoUndoSelectivePaint CheckBox</source>
        <translation>Créer un point d'annulation avant la peinture sélective</translation>
    </message>
    <message>
        <source>Bildvorbereitung</source>
        <translation>Préparation de l'image</translation>
    </message>
    <message>
        <source>Bildvorbereitung bei Import anzeigen</source>
        <translation>Afficher la préparation de l'image à l'importation</translation>
    </message>
    <message>
        <source>Tooltip BildvorbereitungImport CheckBox</source>
        <translation>Afficher la préparation des fichiers venant d'autres programmes</translation>
    </message>
    <message>
        <source>Dateiname</source>
        <translation>nomdufichier</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden.</source>
        <translation>Les paramètres n'ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>Programme (*)</source>
        <translation>Programmes (*)</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>BundleIndentifier nicht gefuneden</source>
        <translation>Le fichier choisi n'est pas un programme exécutable.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 5</source>
        <translation>Attention : la densité d'échantillonnage 5 demande beaucoup de temps.</translation>
    </message>
    <message>
        <source>Achtung: Abtastdichte Stufe 6</source>
        <translation>Attention : la densité d'échantillonnage 6 demande énormément de temps.</translation>
    </message>
    <message>
        <source>HDROptionsWindow Programm</source>
        <translation>&lt;h3&gt;Paramètres&lt;/h3&gt;&lt;p&gt;L'onglet &lt;b&gt;Programme&lt;/b&gt; contient les dossiers par défaut, le gamma HDR et la langue ; l'onglet &lt;b&gt;Exportation&lt;/b&gt; le format, le nom et les programmes d'envoi des résultats.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow ToolTips</source>
        <translation>&lt;p&gt;Les &lt;b&gt;infobulles&lt;/b&gt; expliquent chaque contrôle survolé.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow GammaConversion</source>
        <translation>&lt;p&gt;Le &lt;b&gt;gamma HDR&lt;/b&gt; sert au calcul de l'image HDR et, si choisi, à son affichage.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Undo</source>
        <translation>&lt;p&gt;Les points d'&lt;b&gt;annulation&lt;/b&gt; peuvent être enregistrés dans les projets ; les plus anciens sont supprimés au-delà du maximum ou quand le disque se remplit.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Previewsize</source>
        <translation>&lt;p&gt;La &lt;b&gt;taille de l'aperçu&lt;/b&gt; fixe la taille de l'image de travail ; 1:1 et rapide la remplacent.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Berechnung</source>
        <translation>&lt;h3&gt;Calcul&lt;/h3&gt;&lt;p&gt;Qualité, échantillonnage et conversion de luminance du calcul.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Fileformat</source>
        <translation>&lt;h3&gt;Formats de fichier&lt;/h3&gt;&lt;p&gt;Options d'enregistrement des fichiers JPEG, TIFF et PNG.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDROptionsWindow Automatics</source>
        <translation>&lt;h3&gt;Automatismes&lt;/h3&gt;&lt;p&gt;Premier affichage, confirmations et points d'annulation automatiques.&lt;/p&gt;</translation>
    </message>
</context>
</TS>
