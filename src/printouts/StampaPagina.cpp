/*
 * A print-variant sheet window for the candidate sheet. It passes the Print layout variant and its
 * captions to SheetWindow, adds an SVG picture at a fixed 327 × 215 size in the top-left corner,
 * and has deliver hand the laid-out pages to the program's printer service under the sheet's
 * report name.
 */
#include "printouts/StampaPagina.h"

#include "common/Services.h"
#include "common/SvgPicture.h"
#include "printouts/printservice.h"

#include <QFrame>

TfrmStampaPagina::TfrmStampaPagina(Services &services, const sheetlayout::SheetValues &values, QWidget *owner)
    : SheetWindow(services, values, owner, QStringLiteral("frmStampaPagina"),
                  QStringLiteral(" Stampa scheda"), sheetlayout::Variant::Print, QStringLiteral("Stampa"))
{
    imgLogo01 =
        new SvgPicture(QStringLiteral("imgLogo01"), QStringLiteral(":/pictures/sheet_stampa.svg"), shpSfondo);
    imgLogo01->setAccessibleName(QStringLiteral("Stampa documento"));
    imgLogo01->setGeometry(0, 0, 327, 215);
}

// The pages arrive already laid out; the printer service's own dialog decides pages and copies.
void TfrmStampaPagina::deliver(const PageModel &pages)
{
    // A cancelled dialog prints nothing; the window closes all the same.
    services().printer().print(pages, sheetlayout::reportName(), this);
}
