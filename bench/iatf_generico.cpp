// Benchmark of the generic IATF of a merged lot (see bench/Generico.h).
#include "bench/Generico.h"
#include "iatf/merged/ExportadorIatfGenerico.h"
#include "iatf/merged/IatfGenerico.h"
#include "iatf/merged/ImportadorAnimaisToIatfGenerico.h"

int main(int argc, char **argv)
{
    // The column list and the value list each have 20 entries in the same order. The value "rowid"
    // fills sequencia from each row's own rowid.
    const BenchGenerico::Fixture f{
        kGenericoIatf,
        "data_inseminacao",
        "id_touro, partida_touro, id_inseminador, id_tecnico, ecc, status_implante, descongelador_semen, "
        "presenca_bezerro, suplemento_p4, vacina_reprodutiva, suplemento_gordura, suplemento_vitaminico, ciclicidade, "
        "tipo_saida_brete, uso_implante, data_inseminacao, hora_inseminacao, es_descarte, data_hora_op, sequencia",
        "7, 'P7', 1, 1, 3, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, '2025-05-12', '08:00:00', 0, '2025-05-12 09:00:00', rowid",
        [](qint32 mesclado) {
            // The importer is given only the merged lot id before Executar.
            TImportadorAnimaisToIatfGenerico i;
            i.IdLoteMesclado = mesclado;
            i.Executar();
        },
        [](qint32 mesclado) {
            // The exporter runs on the same merged lot id that the importer used.
            TExportadorIatfGenerico e;
            e.IdLoteMesclado = mesclado;
            e.Executar();
        }};
    return BenchGenerico::Executar(argc, argv, f);
}
