/*
 * The preview variant of the candidate sheet window. It puts an explanatory picture on the white
 * panel, and its action hands the laid-out pages to the printer service's preview under the report
 * name.
 */
#include "printouts/AnteprimaPagina.h"

#include "common/Services.h"
#include "common/SvgPicture.h"
#include "printouts/printservice.h"

#include <QFrame>

TfrmAnteprimaPagina::TfrmAnteprimaPagina(Services &services, const sheetlayout::SheetValues &values,
                                         QWidget *owner)
    : SheetWindow(services, values, owner, QStringLiteral("frmAnteprimaPagina"),
                  QStringLiteral(" Anteprima di stampa"), sheetlayout::Variant::Preview,
                  QStringLiteral("Mostra anteprima"))
{
    icoInf01 = new SvgPicture(QStringLiteral("icoInf01"), QStringLiteral(":/pictures/sheet_anteprima.svg"),
                              shpSfondo);
    icoInf01->setAccessibleName(QStringLiteral("Anteprima di stampa"));
    // The picture has the panel's own size (327×215) and sits at the panel's origin, so it fills
    // the panel.
    icoInf01->setGeometry(0, 0, 327, 215);
}

void TfrmAnteprimaPagina::deliver(const PageModel &pages)
{
    services().printer().preview(pages, sheetlayout::reportName(), this);
}
