-- Service tables: animal id counters, pending-upload queues, entry memories,
-- field settings, download lists and the animals for checking.
-- Dates are TEXT 'yyyy-mm-dd', times 'hh:mm:ss', date-times 'yyyy-mm-dd hh:mm:ss'.

-- Exactly one row (id = 1). Each counter holds the last local animal id handed out
-- (negative), or 0 before the first one; no statement inserts this row.
CREATE TABLE tb_sequencia_animais (
    id                  INTEGER PRIMARY KEY CHECK (id = 1),
    id_animal_iatf      INTEGER NOT NULL DEFAULT 0,
    id_animal_tetf      INTEGER NOT NULL DEFAULT 0,
    id_animal_apenas_dg INTEGER NOT NULL DEFAULT 0
);
INSERT INTO tb_sequencia_animais(id, id_animal_iatf, id_animal_tetf, id_animal_apenas_dg) VALUES(1, 0, 0, 0);

-- Pending-upload queues: one row per lot and operation (the writers test before inserting).
-- AUTOINCREMENT: a queue id is never handed out twice.
CREATE TABLE tb_uploads_iatf (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    id_lote       INTEGER,
    id_operacao   INTEGER,
    nome_operacao TEXT,
    status_upload INTEGER DEFAULT 0
);
CREATE INDEX ix_uploads_iatf_lote ON tb_uploads_iatf(id_lote, nome_operacao);

CREATE TABLE tb_uploads_tetf (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    id_lote       INTEGER,
    id_operacao   INTEGER,
    nome_operacao TEXT,
    status_upload INTEGER DEFAULT 0
);
CREATE INDEX ix_uploads_tetf_lote ON tb_uploads_tetf(id_lote, nome_operacao);

CREATE TABLE tb_uploads_apenas_dg (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    id_lote       INTEGER,
    id_operacao   INTEGER,
    nome_operacao TEXT,
    status_upload INTEGER DEFAULT 0
);
CREATE INDEX ix_uploads_apenas_dg_lote ON tb_uploads_apenas_dg(id_lote, nome_operacao);

-- Entry memories: one row per key (pre-lot, lot; merged lot for the generic ones; farm for inventories).
CREATE TABLE tb_memo_pre_lote_iatf (
    id_lote                INTEGER PRIMARY KEY,
    id_raca                INTEGER,
    id_categoria_partos    INTEGER,
    id_touro               INTEGER,
    id_experimento         INTEGER,
    id_tratamento          INTEGER,
    presenca_bezerro       INTEGER,
    vacina_reprodutiva     INTEGER,
    suplemento_p4          INTEGER,
    suplemento_vitaminico  INTEGER,
    suplemento_gordura     INTEGER,
    ciclicidade            INTEGER,
    uso_implante           INTEGER,
    open_conferencia       INTEGER,
    conferencia_tipo_busca INTEGER,
    conferencia_tipo_base  INTEGER
);
CREATE TABLE tb_memo_pre_lote_tetf (
    id_lote                INTEGER PRIMARY KEY,
    id_raca                INTEGER,
    id_categoria_partos    INTEGER,
    id_touro               INTEGER,
    id_experimento         INTEGER,
    id_tratamento          INTEGER,
    presenca_bezerro       INTEGER,
    vacina_reprodutiva     INTEGER,
    suplemento_p4          INTEGER,
    suplemento_vitaminico  INTEGER,
    suplemento_gordura     INTEGER,
    ciclicidade            INTEGER,
    uso_implante           INTEGER,
    open_conferencia       INTEGER,
    conferencia_tipo_busca INTEGER,
    conferencia_tipo_base  INTEGER
);
CREATE TABLE tb_memo_iatf1 (
    id_lote                INTEGER PRIMARY KEY,
    id_raca                INTEGER,
    id_categoria_partos    INTEGER,
    id_touro               INTEGER,
    partida_touro          TEXT,
    id_inseminador         INTEGER,
    id_tecnico             INTEGER,
    id_experimento         INTEGER,
    id_tratamento          INTEGER,
    descongelador_semen    INTEGER,
    presenca_bezerro       INTEGER,
    vacina_reprodutiva     INTEGER,
    suplemento_p4          INTEGER,
    suplemento_vitaminico  INTEGER,
    suplemento_gordura     INTEGER,
    open_conferencia       INTEGER,
    conferencia_tipo_busca INTEGER,
    conferencia_tipo_base  INTEGER
);
CREATE TABLE tb_memo_iatf2 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    partida_touro         TEXT,
    id_inseminador        INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_semen   INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    tipo_busca_dg         INTEGER
);
CREATE TABLE tb_memo_iatf3 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    partida_touro         TEXT,
    id_inseminador        INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_semen   INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    tipo_busca_dg         INTEGER
);
CREATE TABLE tb_memo_iatf4 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    partida_touro         TEXT,
    id_inseminador        INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_semen   INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    tipo_busca_dg         INTEGER
);
CREATE TABLE tb_memo_iatf5 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    partida_touro         TEXT,
    id_inseminador        INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_semen   INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    tipo_busca_dg         INTEGER
);
CREATE TABLE tb_memo_iatf_generico (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    partida_touro         TEXT,
    id_inseminador        INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_semen   INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    tipo_busca_dg         INTEGER
);
CREATE TABLE tb_memo_tetf1 (
    id_lote                INTEGER PRIMARY KEY,
    id_raca                INTEGER,
    id_categoria_partos    INTEGER,
    id_touro               INTEGER,
    id_tecnico             INTEGER,
    id_experimento         INTEGER,
    id_tratamento          INTEGER,
    descongelador_embriao  INTEGER,
    presenca_bezerro       INTEGER,
    vacina_reprodutiva     INTEGER,
    suplemento_p4          INTEGER,
    suplemento_vitaminico  INTEGER,
    suplemento_gordura     INTEGER,
    classe_embriao         INTEGER,
    estagio_embriao        INTEGER,
    qualidade_embriao      TEXT,
    data_aspiracao         TEXT,
    open_conferencia       INTEGER,
    conferencia_tipo_busca INTEGER,
    conferencia_tipo_base  INTEGER,
    tipo_busca_doadora     INTEGER,
    tipo_busca_receptora   INTEGER
);
CREATE TABLE tb_memo_tetf2 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_embriao INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    classe_embriao        INTEGER,
    estagio_embriao       INTEGER,
    qualidade_embriao     TEXT,
    data_aspiracao        TEXT,
    tipo_busca_doadora    INTEGER,
    tipo_busca_receptora  INTEGER,
    ciclicidade           INTEGER,
    uso_implante          INTEGER
);
CREATE TABLE tb_memo_tetf3 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_embriao INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    classe_embriao        INTEGER,
    estagio_embriao       INTEGER,
    qualidade_embriao     TEXT,
    data_aspiracao        TEXT,
    tipo_busca_doadora    INTEGER,
    tipo_busca_receptora  INTEGER,
    ciclicidade           INTEGER,
    uso_implante          INTEGER
);
CREATE TABLE tb_memo_tetf4 (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_embriao INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    classe_embriao        INTEGER,
    estagio_embriao       INTEGER,
    qualidade_embriao     TEXT,
    data_aspiracao        TEXT,
    tipo_busca_doadora    INTEGER,
    tipo_busca_receptora  INTEGER,
    ciclicidade           INTEGER,
    uso_implante          INTEGER
);
CREATE TABLE tb_memo_tetf_generico (
    id_lote               INTEGER PRIMARY KEY,
    id_raca               INTEGER,
    id_categoria_partos   INTEGER,
    id_touro              INTEGER,
    id_tecnico            INTEGER,
    id_experimento        INTEGER,
    id_tratamento         INTEGER,
    descongelador_embriao INTEGER,
    presenca_bezerro      INTEGER,
    vacina_reprodutiva    INTEGER,
    suplemento_p4         INTEGER,
    suplemento_vitaminico INTEGER,
    suplemento_gordura    INTEGER,
    classe_embriao        INTEGER,
    estagio_embriao       INTEGER,
    qualidade_embriao     TEXT,
    data_aspiracao        TEXT,
    tipo_busca_doadora    INTEGER,
    tipo_busca_receptora  INTEGER,
    ciclicidade           INTEGER,
    uso_implante          INTEGER
);
CREATE TABLE tb_memo_inventarios (
    id_fazenda     INTEGER PRIMARY KEY,
    id_retiro      INTEGER,
    id_inventario  INTEGER,
    id_coletor     INTEGER,
    id_responsavel INTEGER
);

-- Field switches of the animal forms: row 1 only, inserted by its reader when missing.
CREATE TABLE tb_configuracoes_iatf (
    id                      INTEGER PRIMARY KEY CHECK (id = 1),
    opt_ecc                 INTEGER NOT NULL DEFAULT 1,
    op_peso_kg              INTEGER NOT NULL DEFAULT 1,
    opt_ciclicidade         INTEGER NOT NULL DEFAULT 1,
    opt_escore_cio          INTEGER NOT NULL DEFAULT 1,
    opt_status_implante     INTEGER NOT NULL DEFAULT 1,
    opt_presenca_bezerro    INTEGER NOT NULL DEFAULT 1,
    opt_tipo_saida_brete    INTEGER NOT NULL DEFAULT 1,
    opt_temperatura_retal   INTEGER NOT NULL DEFAULT 1,
    opt_vacina_reprodutiva  INTEGER NOT NULL DEFAULT 1,
    opt_descongelador_semen INTEGER NOT NULL DEFAULT 1,
    opt_diametro_folicular  INTEGER NOT NULL DEFAULT 0,
    opt_experimento         INTEGER NOT NULL DEFAULT 1,
    opt_tratamento          INTEGER NOT NULL DEFAULT 1,
    opt_observacao          INTEGER NOT NULL DEFAULT 1,
    opt_inseminador         INTEGER NOT NULL DEFAULT 1,
    opt_tecnico             INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE tb_configuracoes_tetf (
    id                        INTEGER PRIMARY KEY CHECK (id = 1),
    opt_ecc                   INTEGER NOT NULL DEFAULT 1,
    opt_peso_kg               INTEGER NOT NULL DEFAULT 1,
    opt_doppler               INTEGER NOT NULL DEFAULT 1,
    opt_status_implante       INTEGER NOT NULL DEFAULT 1,
    opt_tecnico               INTEGER NOT NULL DEFAULT 1,
    opt_numero_registro       INTEGER NOT NULL DEFAULT 1,
    opt_presenca_bezerro      INTEGER NOT NULL DEFAULT 1,
    opt_vacina_reprodutiva    INTEGER NOT NULL DEFAULT 1,
    opt_descongelador_embriao INTEGER NOT NULL DEFAULT 1,
    opt_experimento           INTEGER NOT NULL DEFAULT 1,
    opt_tratamento            INTEGER NOT NULL DEFAULT 1,
    opt_observacao            INTEGER NOT NULL DEFAULT 1,
    opt_temperatura_retal     INTEGER NOT NULL DEFAULT 1
);

-- Lots on offer for download (emptied and refilled at each listing) and the animals for checking.
CREATE TABLE tb_downloads_iatf (
    id_lote       INTEGER,
    id_fazenda    INTEGER,
    id_estacao    INTEGER,
    nome_lote     TEXT,
    nome_raca     TEXT,
    qtd_animais   INTEGER,
    data_operacao TEXT,
    tipo          INTEGER,
    nome_tipo     TEXT
);
CREATE INDEX ix_downloads_iatf_lote ON tb_downloads_iatf(id_lote, tipo);
CREATE TABLE tb_downloads_tetf (
    id_lote       INTEGER,
    id_fazenda    INTEGER,
    id_estacao    INTEGER,
    nome_lote     TEXT,
    nome_raca     TEXT,
    qtd_animais   INTEGER,
    data_operacao TEXT,
    tipo          INTEGER,
    nome_tipo     TEXT
);
CREATE INDEX ix_downloads_tetf_lote ON tb_downloads_tetf(id_lote, tipo);
CREATE TABLE tb_downloads_conferencia (
    id_lote       INTEGER,
    tipo          INTEGER,
    id_fazenda    INTEGER,
    id_estacao    INTEGER,
    nome_lote     TEXT,
    qtd_animais   INTEGER,
    data_operacao TEXT,
    nome_tipo     TEXT
);
CREATE TABLE tb_animais_conferencia (
    id_animal           INTEGER,
    tipo_lote           INTEGER,
    id_lote             INTEGER,
    id_fazenda          INTEGER,
    id_pessoa           INTEGER,
    id_estacao_monta    INTEGER,
    numero_animal       TEXT,
    numero_chip         TEXT,
    numero_sisbov       TEXT,
    numero_registro     TEXT,
    id_raca             INTEGER,
    id_categoria_partos INTEGER
);
-- one row per animal and kind of lot
CREATE UNIQUE INDEX ux_animais_conferencia ON tb_animais_conferencia(id_animal, tipo_lote);
CREATE INDEX ix_animais_conferencia_fazenda ON tb_animais_conferencia(id_fazenda, id_estacao_monta);
CREATE INDEX ix_animais_conferencia_pessoa ON tb_animais_conferencia(id_pessoa);
