#pragma once

#include "platform/DateTime.h"

#include <QString>

// The entry memory of the TETF entry windows: a lot's next recipient defaults and
// how she is looked up; a pre-lot's memory (tb_memo_pre_lote_tetf) uses part of it.
struct TRecordMemoTetf
{
    qint32 id_lote = 0;
    qint32 id_raca = 0;
    qint32 id_categoria_partos = 0;
    qint32 id_touro = 0;
    qint32 id_experimento = 0;
    qint32 id_tratamento = 0;
    qint32 id_tecnico = 0;
    qint32 descongelador_embriao = 0;
    qint32 presenca_bezerro = 0;
    qint32 vacina_reprodutiva = 0;
    qint32 suplemento_p4 = 0;
    qint32 suplemento_vitaminico = 0;
    qint32 suplemento_gordura = 0;
    qint32 ciclicidade = 0;  // pre-lot memory only
    qint32 uso_implante = 0; // pre-lot memory only
    qint32 classe_embriao = 0;
    qint32 estagio_embriao = 0;
    QString qualidade_embriao; // 2
    TDateTime data_aspiracao;
    qint32 open_conferencia = 0;
    qint32 conferencia_tipo_busca = 0;
    qint32 conferencia_tipo_base = 0;
    qint32 tipo_busca_receptora = 0;
    qint32 tipo_busca_doadora = 0;
};
