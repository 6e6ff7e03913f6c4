#pragma once

#include "common/DialogWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

// What an import preview shows, made in core by each import.
struct ImportPreviewContent {
    QString heading;                            // "Importazione nella sessione Esami"
    QString source;                             // the file and how it is written
    QList<std::pair<QString, QString>> mapping; // column of the file -> what it fills
    QString mappingHeader;                      // the caption over what a column fills
    QString note;                               // under the counts; may be empty
    QStringList headers;                        // the preview table's columns
    QList<QStringList> rows;                    // its first rows
    QString counts;                             // "12 candidati da aggiornare, 1 riga con errori"
    QStringList problems;                       // the refused rows first, then the doubts
    qsizetype errorLines = 0;                   // how many of problems are refusals
    bool importable = false;
};

// The preview every import shows before it writes anything: the heading, the
// file, how its columns map, the first rows as they will be stored, the counts
// and the rows with problems. "Importa" closes it accepted; "Annulla" and
// Escape close it leaving everything as it was.
class ImportPreview : public DialogWindow
{
    Q_OBJECT
public:
    ImportPreview(Services &services, QWidget *owner, const QString &objectName, const QString &caption,
                  const ImportPreviewContent &content);

    QLabel *lblTitolo;
    QLabel *lblSorgente;
    QLabel *lblColonne;
    QTableWidget *grdColonne;
    QLabel *lblConteggio;
    QLabel *lblNota;
    QTableWidget *grdAnteprima;
    QLabel *lblProblemi;
    QListWidget *lstProblemi;
    QPushButton *cmdImporta;
    QPushButton *cmdAnnulla;
};
