#pragma once

#include "archive/ImportPreview.h"
#include "competition/markscsv.h"

#include <QHash>

// The preview of a marks import: how the file's columns map to the tests, the
// first candidates with the values read, the counts and the rows refused.
// "Importa" closes it accepted; the refused rows are then left out.
class TfrmImportaVoti : public ImportPreview
{
    Q_OBJECT
public:
    // names: the session's candidates by record number.
    TfrmImportaVoti(Services &services, QWidget *owner, const markscsv::Reading &reading,
                    const competition::Rules &rules, const QHash<qint64, QString> &names,
                    const QString &csvPath, const QString &session);
};
