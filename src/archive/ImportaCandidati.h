#pragma once

#include "archive/ImportPreview.h"
#include "archive/csvimport.h"

// The preview of a candidate import: how the file's columns map to the record
// fields, the first records as they will be stored, the counts and the faulty
// rows. "Importa" closes it accepted, and only when no row has errors.
class TfrmImportaCandidati : public ImportPreview
{
    Q_OBJECT
public:
    TfrmImportaCandidati(Services &services, QWidget *owner, const csvimport::Reading &reading,
                         const QString &csvPath, const QString &session);
};
