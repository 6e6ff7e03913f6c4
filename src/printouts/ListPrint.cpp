/*
 * Lays a titled list out into pages dated with the service clock's today, then hands them to the
 * printer service to print.
 */
#include "printouts/ListPrint.h"

#include "common/Services.h"
#include "common/clock.h"
#include "printouts/listprintout.h"
#include "printouts/printservice.h"

#include <QWidget>

namespace listprint
{

bool printList(Services &services, QWidget *parent, const QString &jobTitle, const QString &title,
               const PrintLines &lines)
{
    const PageModel pages = layoutListPaged(title, lines, services.clock.today());
    return services.printer().print(pages, jobTitle, parent);
}

} // namespace listprint
