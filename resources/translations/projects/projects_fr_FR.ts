<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="de_DE">
<context>
    <name>HDRMainWindow</name>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte; keiner ist vollständig, keiner wurde übernommen</source>
        <translation>Le projet contient %1 points d’annulation ; aucun n’est complet, aucun n’a été repris</translation>
    </message>
    <message>
        <source>Das Projekt enthält %1 Undo-Punkte, davon %2 unvollständige; die neuesten %3 vollständigen wurden übernommen</source>
        <translation>Le projet contient %1 points d’annulation, dont %2 incomplets ; les %3 plus récents complets ont été repris</translation>
    </message>
    <message>
        <source>Der Undo-Punkt wurde nicht gespeichert.</source>
        <translation>Le point d'annulation n'a pas été enregistré.</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht geöffnet; an seinen Dateien wurde nichts verändert.</source>
        <translation>Le projet n'a pas été ouvert ; rien n'a été modifié dans ses fichiers.</translation>
    </message>
    <message>
        <source>Von %1 Undo-Punkten des Projekts wurden %2 übernommen.</source>
        <translation>%2 des %1 points d'annulation du projet ont été repris.</translation>
    </message>
    <message>
        <source>konnte nicht kopiert werden</source>
        <translation>n'a pas pu être copié</translation>
    </message>
    <message>
        <source>Das Projekt wurde nicht gespeichert; die frühere Projektdatei bleibt unverändert.</source>
        <translation>Le projet n'a pas été enregistré ; le fichier de projet précédent reste inchangé.</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Charger le projet</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Projektdateien unvollständig.</source>
        <translation>Fichiers de projet incomplets.</translation>
    </message>
    <message>
        <source>Eine unterbrochene Speicherung des Projekts wurde abgeschlossen.</source>
        <translation>Un enregistrement interrompu du projet a été terminé.</translation>
    </message>
    <message>
        <source>Eine unterbrochene Speicherung des Projekts wurde verworfen; der vorherige Stand wurde wiederhergestellt.</source>
        <translation>Un enregistrement interrompu du projet a été abandonné ; l'état précédent a été rétabli.</translation>
    </message>
    <message>
        <source>Projektdateien sind nicht kompatibel.</source>
        <translation>Les fichiers de projet ne sont pas compatibles.</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Undo-Speicherplatz</source>
        <translation>Espace disque des points d'annulation</translation>
    </message>
    <message>
        <source>Es steht nur noch wenig Speicher für weitere Undo-Punkte zur Verfügung. Wollen Sie die Undo-Punkte automatisch bereinigen lassen?</source>
        <translation>Il reste peu d'espace pour d'autres points d'annulation. Voulez-vous nettoyer automatiquement les points d'annulation ?</translation>
    </message>
    <message>
        <source>Undo recovery</source>
        <translation>Récupération des points d'annulation</translation>
    </message>
    <message>
        <source>MyProject</source>
        <translation>MonProjet</translation>
    </message>
    <message>
        <source>Projekt überschreiben nicht nöglich</source>
        <translation>Impossible d'écraser le projet</translation>
    </message>
    <message>
        <source>Beispielprojekte können nicht überschrieben werden.</source>
        <translation>Les projets d'exemple ne peuvent pas être écrasés.</translation>
    </message>
    <message>
        <source>Projekt nicht gespeichert. Speichern?</source>
        <translation>Projet non enregistré. Enregistrer ?</translation>
    </message>
</context>
<context>
    <name>ProgressWindowTitle</name>
    <message>
        <source>Projekt speichern</source>
        <translation>Enregistrer le projet</translation>
    </message>
    <message>
        <source>Projekt laden</source>
        <translation>Charger le projet</translation>
    </message>
    <message>
        <source>Undo-Daten bereinigen</source>
        <translation>Nettoyage des données d'annulation</translation>
    </message>
</context>
<context>
    <name>HDRTimelineDockWidget</name>
    <message>
        <source>tooltip Timeline-Punkt einladen</source>
        <translation>Revenir à ce point d'annulation</translation>
    </message>
    <message>
        <source>tooltip Timeline-Punkt löschen</source>
        <translation>Supprimer ce point d'annulation</translation>
    </message>
    <message>
        <source>Undo-Eintrag</source>
        <translation>point d'annulation</translation>
    </message>
    <message>
        <source>Undo-Einträge</source>
        <translation>points d'annulation</translation>
    </message>
    <message>
        <source>verfügbar</source>
        <translation>disponibles</translation>
    </message>
    <message>
        <source>Löschen eines Undo-Punktes</source>
        <translation>Supprimer un point d'annulation</translation>
    </message>
    <message>
        <source>Soll dieser Undo-Punkt wirklich gelöscht werden?</source>
        <translation>Voulez-vous vraiment supprimer ce point d'annulation ?</translation>
    </message>
    <message>
        <source>Ja</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Nein</source>
        <translation>Non</translation>
    </message>
</context>
<context>
    <name>HDRProjectFiles</name>
    <message>
        <source>eine Verknüpfung; Projekte werden nicht über Verknüpfungen geöffnet oder gespeichert</source>
        <translation>un lien ; les projets ne sont ni ouverts ni enregistrés à travers des liens</translation>
    </message>
    <message>
        <source>gehört zu keiner erkennbaren Speicherung des Projekts und bleibt unverändert</source>
        <translation>n'appartient à aucun enregistrement reconnaissable du projet et reste inchangé</translation>
    </message>
    <message>
        <source>wurde nach einer unterbrochenen Speicherung verändert; es ist nicht erkennbar, zu welchem Stand es gehört</source>
        <translation>a été modifié après un enregistrement interrompu ; on ne peut pas savoir à quel état il appartient</translation>
    </message>
    <message>
        <source>eine andere Speicherung hält das Projekt gerade; es bleibt unverändert</source>
        <translation>un autre enregistrement tient le projet en ce moment ; il reste inchangé</translation>
    </message>
</context>
</TS>
