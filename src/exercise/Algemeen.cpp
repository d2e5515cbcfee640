#include "exercise/Algemeen.h"

namespace Algemeen {
QString SpelerNaam;
}
