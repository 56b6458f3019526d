// Benchmark of the generic TETF of a merged lot (see bench/Generico.h).
#include "bench/Generico.h"
#include "tetf/merged/ExportadorTetfGenerico.h"
#include "tetf/merged/ImportadorAnimaisToTetfGenerico.h"
#include "tetf/merged/TetfGenerico.h"

// Packs the fixture for the merged-lot TETF benchmark and passes it to BenchGenerico::Executar
// with the command-line arguments. The process exits with the value Executar returns.
int main(int argc, char **argv)
{
    // The column list and the value row match position by position: 19 columns and 19 values. For
    // example, classe_embriao gets 1 and corpo_luteo gets 'D1'.
    const BenchGenerico::Fixture f{
        kGenericoTetf,
        "data_transferencia",
        "id_touro, id_doadora, id_tecnico, ecc, status_implante, descongelador_embriao, presenca_bezerro, suplemento_p4, "
        "vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, uso_implante, classe_embriao, corpo_luteo, "
        "doppler, data_transferencia, hora_transferencia, es_descarte, data_hora_op",
        "7, 5, 1, 3, 1, 0, 0, 0, 0, 0, 0, 0, 1, 'D1', 0, '2025-05-12', '08:00:00', 0, '2025-05-12 09:00:00'",
        [](qint32 mesclado) {
            // The importer and the exporter each take the merged lot id in IdLoteMesclado before
            // Executar runs.
            TImportadorAnimaisToTetfGenerico i;
            i.IdLoteMesclado = mesclado;
            i.Executar();
        },
        [](qint32 mesclado) {
            TExportadorTetfGenerico e;
            e.IdLoteMesclado = mesclado;
            e.Executar();
        }};
    return BenchGenerico::Executar(argc, argv, f);
}
