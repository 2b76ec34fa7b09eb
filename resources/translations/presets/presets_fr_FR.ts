<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRPresetsDockWidget</name>
    <message>
        <source>Alle</source>
        <translation>Tous</translation>
    </message>
    <message>
        <source>Benutzer</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Natürlich</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>Surreal</source>
        <translation>Surréaliste</translation>
    </message>
    <message>
        <source>Landschaft</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>Architektur</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>Monochrom</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>Künstlerisch</source>
        <translation>Artistique</translation>
    </message>
    <message>
        <source>Favouriten</source>
        <translation>Favoris</translation>
    </message>
    <message>
        <source>Kombinieren</source>
        <translation>Combiner</translation>
    </message>
    <message>
        <source>tooltip Votreinstellungen kombinieren</source>
        <translation>Combiner deux préréglages en un nouveau.</translation>
    </message>
    <message>
        <source>Preset Import</source>
        <translation>Importer</translation>
    </message>
    <message>
        <source>Preset Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Tooltip Preset Import</source>
        <translation>Importer des fichiers de préréglages dans vos préréglages.</translation>
    </message>
    <message>
        <source>Tooltip Preset Export</source>
        <translation>Exporter le préréglage sélectionné dans un fichier.</translation>
    </message>
    <message>
        <source>Tooltip Shop</source>
        <translation>Ouvrir la page web avec d'autres préréglages et modules.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset Suchfilter</source>
        <translation>Rechercher les préréglages par nom et mot-clé.</translation>
    </message>
    <message>
        <source>Tooltip PP Preset SearchTag Combobox</source>
        <translation>Choisir un mot-clé.</translation>
    </message>
    <message>
        <source>tooltip Preset Groupbox</source>
        <translation>Cliquez sur l'image pour appliquer le préréglage.</translation>
    </message>
    <message>
        <source>Critical error</source>
        <translation>Erreur critique</translation>
    </message>
    <message>
        <source>No post-processing presets found! Please reinstall...</source>
        <translation>Aucun préréglage de post-traitement trouvé ! Veuillez réinstaller...</translation>
    </message>
    <message>
        <source>SearchTag Benutzer</source>
        <translation>Recherche personnelle</translation>
    </message>
    <message>
        <source>SearchTag leer</source>
        <translation>Tous les mots-clés</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget</source>
        <translation>&lt;h3&gt;Préréglages&lt;/h3&gt;&lt;p&gt;Chaque vignette montre l'image actuelle traitée par un préréglage. Cliquez sur une image pour appliquer son préréglage ; filtrez la liste par catégorie, favoris et recherche.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetCombiner</source>
        <translation>&lt;p&gt;Combiner mélange deux préréglages en un nouveau.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>HDRPresetsDockWidget PresetImportExport</source>
        <translation>&lt;p&gt;L'import ajoute des fichiers à vos préréglages ; l'export écrit le préréglage sélectionné dans un fichier.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Nicht gespeicherte Presets:</source>
        <translation>Préréglages non enregistrés :</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>MyPreset</source>
        <translation>MonPreset</translation>
    </message>
    <message>
        <source>Preset exportieren</source>
        <translation>Exporter le préréglage</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht geschrieben werden:
%1</source>
        <translation>Le préréglage n'a pas pu être écrit :
%1</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copier le préréglage</translation>
    </message>
    <message>
        <source>Im Benutzerordner kann keine neue Voreinstellung angelegt werden:
%1</source>
        <translation>Aucun nouveau préréglage ne peut être créé dans le dossier utilisateur :
%1</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Nur eigene Voreinstellungen im Benutzerordner können gelöscht werden:
%1</source>
        <translation>Seuls vos propres préréglages du dossier utilisateur peuvent être supprimés :
%1</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gelöscht werden:
%1</source>
        <translation>Le préréglage n'a pas pu être supprimé :
%1</translation>
    </message>
</context>
<context>
    <name>HDRPresetGroupBox</name>
    <message>
        <source>Favourit</source>
        <translation>Favori</translation>
    </message>
    <message>
        <source>Duplizieren</source>
        <translation>Dupliquer</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Renommer</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Voreinstellung kopieren</source>
        <translation>Copier le préréglage</translation>
    </message>
    <message>
        <source>Vergeben sie einen Namen:</source>
        <translation>Saisissez un nom :</translation>
    </message>
    <message>
        <source>Kopie</source>
        <translation>Copie</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Voreinstellung zurücksetzen</source>
        <translation>Réinitialiser le préréglage</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich zurückgesetzt werden?</source>
        <translation>Voulez-vous vraiment réinitialiser le préréglage « %1 » ?</translation>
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
        <source>Voreinstellung speichern</source>
        <translation>Enregistrer le préréglage</translation>
    </message>
    <message>
        <source>Die Voreinstellung konnte nicht gespeichert werden:
%1</source>
        <translation>Le préréglage n'a pas pu être enregistré :
%1</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Voreinstellung umbenennen</source>
        <translation>Renommer le préréglage</translation>
    </message>
    <message>
        <source>Vergeben sie einen neuen Namen:</source>
        <translation>Saisissez un nouveau nom :</translation>
    </message>
    <message>
        <source>Voreinstellung löschen</source>
        <translation>Supprimer le préréglage</translation>
    </message>
    <message>
        <source>Soll die Voreinstellung "%1" wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer le préréglage « %1 » ?</translation>
    </message>
</context>
<context>
    <name>PPPresetCategory</name>
    <message>
        <source>natural</source>
        <translation>Naturel</translation>
    </message>
    <message>
        <source>surreal</source>
        <translation>Surréaliste</translation>
    </message>
    <message>
        <source>landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>architecture</source>
        <translation>Architecture</translation>
    </message>
    <message>
        <source>monochrome</source>
        <translation>Monochrome</translation>
    </message>
    <message>
        <source>artistic</source>
        <translation>Artistique</translation>
    </message>
</context>
<context>
    <name>PPPreset</name>
    <message>
        <source>Ausgewogen</source>
        <translation>Équilibré</translation>
    </message>
    <message>
        <source>Sanft</source>
        <translation>Doux</translation>
    </message>
    <message>
        <source>Hell und klar</source>
        <translation>Clair et lumineux</translation>
    </message>
    <message>
        <source>Feine Details</source>
        <translation>Détails fins</translation>
    </message>
    <message>
        <source>Intensiv</source>
        <translation>Intense</translation>
    </message>
    <message>
        <source>Traumwelt</source>
        <translation>Monde de rêve</translation>
    </message>
    <message>
        <source>Grunge</source>
        <translation>Grunge</translation>
    </message>
    <message>
        <source>Leuchtende Kanten</source>
        <translation>Contours lumineux</translation>
    </message>
    <message>
        <source>Klarer Himmel</source>
        <translation>Ciel clair</translation>
    </message>
    <message>
        <source>Herbstfarben</source>
        <translation>Couleurs d'automne</translation>
    </message>
    <message>
        <source>Morgennebel</source>
        <translation>Brume matinale</translation>
    </message>
    <message>
        <source>Dramatisch</source>
        <translation>Dramatique</translation>
    </message>
    <message>
        <source>Klare Linien</source>
        <translation>Lignes nettes</translation>
    </message>
    <message>
        <source>Innenraum</source>
        <translation>Intérieur</translation>
    </message>
    <message>
        <source>Nachtaufnahme</source>
        <translation>Photo de nuit</translation>
    </message>
    <message>
        <source>Fassade</source>
        <translation>Façade</translation>
    </message>
    <message>
        <source>Klassisch Schwarzweiß</source>
        <translation>Noir et blanc classique</translation>
    </message>
    <message>
        <source>Rotfilter</source>
        <translation>Filtre rouge</translation>
    </message>
    <message>
        <source>Sepia</source>
        <translation>Sépia</translation>
    </message>
    <message>
        <source>Film Noir</source>
        <translation>Film noir</translation>
    </message>
    <message>
        <source>Wachsbild</source>
        <translation>Peinture à la cire</translation>
    </message>
    <message>
        <source>Bleistift</source>
        <translation>Crayon</translation>
    </message>
    <message>
        <source>Relief</source>
        <translation>Relief</translation>
    </message>
    <message>
        <source>Ausgeblichen</source>
        <translation>Délavé</translation>
    </message>
</context>
</TS>
