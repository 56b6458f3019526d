-- Reference tables filled by the full load (bulls, semen batches and donors also locally).
-- id is the key the loads rely on ("ON CONFLICT (id)"); local rows have negative ids.

CREATE TABLE tb_estacoes_monta (
    id            INTEGER PRIMARY KEY,
    nome_estacao  TEXT,
    abrev_estacao TEXT
);
CREATE TABLE tb_cidades (
    id          INTEGER PRIMARY KEY,
    nome_cidade TEXT,
    sigla_uf    TEXT
);
CREATE TABLE tb_pessoas (
    id          INTEGER PRIMARY KEY,
    nome_pessoa TEXT,
    cpf_cnpj    TEXT
);
CREATE TABLE tb_fazendas (
    id           INTEGER PRIMARY KEY,
    id_pessoa    INTEGER,
    nome_fazenda TEXT,
    id_cidade    INTEGER
);
CREATE TABLE tb_tecnicos (
    id           INTEGER PRIMARY KEY,
    nome_tecnico TEXT,
    crmv         TEXT,
    ativo        INTEGER
);
CREATE TABLE tb_inseminadores (
    id               INTEGER PRIMARY KEY,
    nome_inseminador TEXT,
    ativo            INTEGER
);
CREATE TABLE tb_produtos_protocolo (
    id                                INTEGER PRIMARY KEY,
    nome_produto                      TEXT,
    nome_laboratorio                  TEXT,
    es_implante                       INTEGER,
    es_sincronizador_onda             INTEGER,
    es_fase_luteolise                 INTEGER,
    es_fase_desenvolvimento_folicular INTEGER,
    es_fase_estimulo_ovulatorio       INTEGER,
    es_fase_gnrh                      INTEGER
);
CREATE TABLE tb_protocolos_padrao (
    id                             INTEGER PRIMARY KEY,
    nome_protocolo                 TEXT,
    tipo_protocolo                 INTEGER,
    id_implante                    INTEGER,
    id_estrogeno                   INTEGER,
    dias_inicio                    INTEGER,
    dias_luteolise1                INTEGER,
    dias_luteolise2                INTEGER,
    dias_estimulo_folicular1       INTEGER,
    dias_estimulo_folicular2       INTEGER,
    dias_estimulo_ovulatorio       INTEGER,
    dias_retirada_implante         INTEGER,
    tem_luteolise2                 INTEGER,
    tem_estimulo_folicular2        INTEGER,
    id_produto_luteolise1          INTEGER,
    id_produto_luteolise2          INTEGER,
    id_produto_estimulo_folicular1 INTEGER,
    id_produto_estimulo_folicular2 INTEGER,
    id_produto_estimulo_ovulatorio INTEGER,
    dose_estrogeno                 REAL,
    dose_luteolise1                REAL,
    dose_luteolise2                REAL,
    dose_estimulo_folicular1       REAL,
    dose_estimulo_folicular2       REAL,
    dose_estimulo_ovulatorio       REAL,
    estimulo_folicular_final       TEXT
);
CREATE TABLE tb_programas_fomento (
    id            INTEGER PRIMARY KEY,
    nome_programa TEXT,
    sigla_fomento TEXT
);
CREATE TABLE tb_categorias_parto (
    id             INTEGER PRIMARY KEY,
    nome_categoria TEXT,
    ordem          INTEGER
);
CREATE TABLE tb_dg_prenhez (
    id            TEXT PRIMARY KEY,
    nome_prenhez  TEXT,
    sequencia     INTEGER,
    abrev_prenhez TEXT
);
CREATE TABLE tb_racas (
    id        INTEGER PRIMARY KEY,
    nome_raca TEXT
);
CREATE TABLE tb_centrais_inseminacao (
    id           INTEGER PRIMARY KEY,
    nome_central TEXT
);
CREATE TABLE tb_touros (
    id           INTEGER PRIMARY KEY,
    nome_touro   TEXT,
    id_raca      INTEGER,
    id_central   INTEGER,
    proprietario TEXT,
    criador      TEXT,
    ativo        INTEGER,
    codigo_gen   INTEGER
);
CREATE TABLE tb_partidas_touro (
    id         INTEGER PRIMARY KEY,
    id_touro   INTEGER,
    partida    TEXT,
    codigo_gen INTEGER
);
CREATE TABLE tb_experimentos (
    id               INTEGER PRIMARY KEY,
    nome_experimento TEXT
);
CREATE TABLE tb_tratamentos (
    id              INTEGER PRIMARY KEY,
    id_experimento  INTEGER,
    nome_tratamento TEXT
);
CREATE TABLE tb_doadoras (
    id           INTEGER PRIMARY KEY,
    id_fazenda   INTEGER,
    id_raca      INTEGER,
    nome_doadora TEXT,
    rgd          TEXT,
    ativo        INTEGER,
    codigo_gen   INTEGER
);
CREATE TABLE tb_motivos_descarte (
    id              INTEGER PRIMARY KEY,
    motivo_descarte TEXT,
    tipo_descarte   INTEGER
);
CREATE TABLE tb_inventarios_cores (
    id       INTEGER PRIMARY KEY,
    nome_cor TEXT
);
CREATE TABLE tb_inventarios_tipo_animais (
    id               INTEGER PRIMARY KEY,
    nome_tipo_animal TEXT
);
CREATE TABLE tb_inventarios_categoria_animais (
    id                    INTEGER PRIMARY KEY,
    id_categoria_partos   INTEGER,
    nome_categoria_animal TEXT,
    sexo_categoria        INTEGER
);

CREATE INDEX ix_fazendas_pessoa ON tb_fazendas(id_pessoa);
CREATE INDEX ix_partidas_touro_touro ON tb_partidas_touro(id_touro);
CREATE INDEX ix_partidas_touro_codigo_gen ON tb_partidas_touro(codigo_gen);
CREATE INDEX ix_tratamentos_experimento ON tb_tratamentos(id_experimento);
CREATE INDEX ix_doadoras_fazenda ON tb_doadoras(id_fazenda);
CREATE INDEX ix_doadoras_codigo_gen ON tb_doadoras(codigo_gen);
CREATE INDEX ix_protocolos_padrao_tipo ON tb_protocolos_padrao(tipo_protocolo);
