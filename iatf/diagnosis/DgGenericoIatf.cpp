/*
 * Builds the generic diagnosis service entry on the first call, wiring in the IATF importer and
 * work window. Every later call returns that same mutable instance.
 */
#include "iatf/diagnosis/DgGenericoIatf.h"

#include "iatf/diagnosis/ControleDgGenericoIatf.h"
#include "iatf/diagnosis/ImportadorAnimaisToDgGenericoIatf.h"

namespace DgGenericoIatf {
namespace {
TDgGenerico padrao()
{
    TDgGenerico s;
    s.Importar = ImportarDgGenerico<TImportadorAnimaisToDgGenericoIatf>;
    s.AbrirControle = AbrirControleDgGenerico<TfrmControleDgGenericoIatf>;
    return s;
}
} // namespace

TDgGenerico &Servicos()
{
    static TDgGenerico servicos = padrao();
    return servicos;
}

} // namespace DgGenericoIatf
