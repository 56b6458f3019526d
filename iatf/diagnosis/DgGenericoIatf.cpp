#include "iatf/diagnosis/DgGenericoIatf.h"

namespace DgGenericoIatf {

TDgGenerico &Servicos()
{
    static TDgGenerico servicos;
    return servicos;
}

} // namespace DgGenericoIatf
