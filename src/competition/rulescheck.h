#pragma once

#include "competition/competition.h"

#include <QString>

namespace competition
{

// The first thing wrong with the rules, as a short Italian phrase ("due prove
// si chiamano «Prova orale»"); empty when they can be kept. The rules file and
// the rules window check with it.
QString rulesProblem(const Rules &rules);

} // namespace competition
