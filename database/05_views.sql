-- Views: every list, search, lookup, counter, summary and report row the program reads.
-- Lookup names come through outer joins, so a row with an empty lookup still appears.

-- ---------------------------------------------------------------- lookups
-- Inactive bulls, technicians and inseminators stay listed: a record that names one
-- must still show (and keep) its value in the lookup.
CREATE VIEW view_combo_fazendas AS
SELECT id, nome_fazenda, id_pessoa, id_cidade
    FROM tb_fazendas
    ORDER BY nome_fazenda, id;

CREATE VIEW view_combo_estacoes_monta AS
SELECT id, nome_estacao, abrev_estacao
    FROM tb_estacoes_monta
    ORDER BY nome_estacao, id;

CREATE VIEW view_combo_racas AS
SELECT id, nome_raca
    FROM tb_racas
    ORDER BY nome_raca, id;

CREATE VIEW view_combo_categorias_parto AS
SELECT id, nome_categoria, ordem
    FROM tb_categorias_parto
    ORDER BY ordem, nome_categoria, id;

CREATE VIEW view_combo_programas_fomento AS
SELECT id, nome_programa, sigla_fomento
    FROM tb_programas_fomento
    ORDER BY nome_programa, id;

CREATE VIEW view_combo_protocolos_padrao AS
SELECT id, nome_protocolo, tipo_protocolo
    FROM tb_protocolos_padrao
    ORDER BY nome_protocolo, id;

CREATE VIEW view_combo_produtos_protocolo AS
SELECT id, nome_produto, nome_laboratorio, es_implante, es_sincronizador_onda, es_fase_luteolise, es_fase_desenvolvimento_folicular, es_fase_estimulo_ovulatorio, es_fase_gnrh
    FROM tb_produtos_protocolo
    ORDER BY nome_produto, id;

CREATE VIEW view_combo_touros AS
SELECT id, nome_touro, id_raca, ativo
    FROM tb_touros
    ORDER BY nome_touro, id;

CREATE VIEW view_combo_partidas_touros AS
SELECT id, id_touro, partida
    FROM tb_partidas_touro
    ORDER BY partida, id;

CREATE VIEW view_combo_tratamentos AS
SELECT id, id_experimento, nome_tratamento
    FROM tb_tratamentos
    ORDER BY nome_tratamento, id;

CREATE VIEW view_combo_experimentos AS
SELECT id, nome_experimento
    FROM tb_experimentos
    ORDER BY nome_experimento, id;

CREATE VIEW view_combo_centrais_inseminacao AS
SELECT id, nome_central
    FROM tb_centrais_inseminacao
    ORDER BY nome_central, id;

CREATE VIEW view_combo_tecnicos AS
SELECT id, nome_tecnico, ativo
    FROM tb_tecnicos
    ORDER BY nome_tecnico, id;

CREATE VIEW view_combo_inseminadores AS
SELECT id, nome_inseminador, ativo
    FROM tb_inseminadores
    ORDER BY nome_inseminador, id;

CREATE VIEW view_combo_pessoas AS
SELECT id, nome_pessoa
    FROM tb_pessoas
    ORDER BY nome_pessoa, id;

-- The service's kind code of a reason does not say IATF or TETF: both lists offer every reason.
CREATE VIEW view_motivos_descarte_iatf AS
SELECT id, motivo_descarte, tipo_descarte
    FROM tb_motivos_descarte
    ORDER BY motivo_descarte, id;

CREATE VIEW view_motivos_descarte_tetf AS
SELECT id, motivo_descarte, tipo_descarte
    FROM tb_motivos_descarte
    ORDER BY motivo_descarte, id;

-- Farms with any IATF pre-lot, lot, diagnosis-only lot or merged lot.
CREATE VIEW view_fazendas_iatf AS
SELECT u.id_fazenda, f.nome_fazenda
    FROM (SELECT id_fazenda FROM tb_lotes_iatf
          UNION SELECT id_fazenda FROM tb_pre_lotes_iatf
          UNION SELECT id_fazenda FROM tb_lotes_apenas_dg
          UNION SELECT id_fazenda FROM tb_lotes_mesclados_iatf) u
    LEFT JOIN tb_fazendas f ON f.id = u.id_fazenda
    WHERE u.id_fazenda IS NOT NULL
    ORDER BY f.nome_fazenda, u.id_fazenda;

-- Farms with any TETF pre-lot, lot or merged lot.
CREATE VIEW view_fazendas_tetf AS
SELECT u.id_fazenda, f.nome_fazenda
    FROM (SELECT id_fazenda FROM tb_lotes_tetf
          UNION SELECT id_fazenda FROM tb_pre_lotes_tetf
          UNION SELECT id_fazenda FROM tb_lotes_mesclados_tetf) u
    LEFT JOIN tb_fazendas f ON f.id = u.id_fazenda
    WHERE u.id_fazenda IS NOT NULL
    ORDER BY f.nome_fazenda, u.id_fazenda;

-- ---------------------------------------------------------------- lots and registers
-- The list rows are handed to the windows a control centre opens, which read them
-- by name: the farm's owner (id_pessoa) is the client whose farms the animal forms
-- search ("Base Cliente").
CREATE VIEW view_lista_pre_lotes_iatf AS
SELECT p.id AS id_lote, p.*, f.nome_fazenda, f.nome_fazenda AS fazenda, f.id_pessoa, e.nome_estacao
    FROM tb_pre_lotes_iatf p
    LEFT JOIN tb_fazendas f ON f.id = p.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = p.id_estacao_monta;

-- The diagnosis windows take the stored date of each round (data_dgN) from the lot row.
CREATE VIEW view_lista_lotes_iatf AS
SELECT l.id AS id_lote, l.*, f.nome_fazenda, f.id_pessoa, e.nome_estacao,
           CASE WHEN l.origem_pre_lote = 1 THEN 'Sim' ELSE 'Não' END AS es_origem_pre_lote,
           (SELECT MAX(x.data_dg) FROM tb_dg1 x WHERE x.id_lote = l.id) AS data_dg1,
           (SELECT MAX(x.data_dg) FROM tb_dg2 x WHERE x.id_lote = l.id) AS data_dg2,
           (SELECT MAX(x.data_dg) FROM tb_dg3 x WHERE x.id_lote = l.id) AS data_dg3,
           (SELECT MAX(x.data_dg) FROM tb_dg4 x WHERE x.id_lote = l.id) AS data_dg4,
           (SELECT MAX(x.data_dg) FROM tb_dg5 x WHERE x.id_lote = l.id) AS data_dg5
    FROM tb_lotes_iatf l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_lista_lotes_mesclados_iatf AS
SELECT m.id AS id_lote, m.*, f.nome_fazenda, e.nome_estacao
    FROM tb_lotes_mesclados_iatf m
    LEFT JOIN tb_fazendas f ON f.id = m.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = m.id_estacao_monta;

CREATE VIEW view_lista_pre_lotes_tetf AS
SELECT p.id AS id_lote, p.*, f.nome_fazenda, f.nome_fazenda AS fazenda, f.id_pessoa, e.nome_estacao
    FROM tb_pre_lotes_tetf p
    LEFT JOIN tb_fazendas f ON f.id = p.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = p.id_estacao_monta;

CREATE VIEW view_lista_lotes_tetf AS
SELECT l.id AS id_lote, l.*, f.nome_fazenda, f.id_pessoa, e.nome_estacao,
           CASE WHEN l.origem_pre_lote = 1 THEN 'Sim' ELSE 'Não' END AS es_origem_pre_lote,
           (SELECT MAX(x.data_dg) FROM tb_tedg1 x WHERE x.id_lote = l.id) AS data_dg1,
           (SELECT MAX(x.data_dg) FROM tb_tedg2 x WHERE x.id_lote = l.id) AS data_dg2,
           (SELECT MAX(x.data_dg) FROM tb_tedg3 x WHERE x.id_lote = l.id) AS data_dg3,
           (SELECT MAX(x.data_dg) FROM tb_tedg4 x WHERE x.id_lote = l.id) AS data_dg4
    FROM tb_lotes_tetf l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_lista_lotes_mesclados_tetf AS
SELECT m.id AS id_lote, m.*, f.nome_fazenda, e.nome_estacao
    FROM tb_lotes_mesclados_tetf m
    LEFT JOIN tb_fazendas f ON f.id = m.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = m.id_estacao_monta;

-- data_ultimo_dg: the date of the latest diagnosis round that has animals
-- (the stored column, which no statement writes, when none has).
CREATE VIEW view_lista_lotes_apenas_dg AS
SELECT l.id AS id_lote, l.id, l.nome_lote, l.id_fazenda, l.id_estacao_monta, l.qtd_animais,
           l.id_experimento, l.id_tratamento, l.data_importacao, l.hora_importacao, l.id_lote_mesclado,
           COALESCE((SELECT MAX(data_dg) FROM tb_ap_dg4 WHERE id_lote = l.id),
                    (SELECT MAX(data_dg) FROM tb_ap_dg3 WHERE id_lote = l.id),
                    (SELECT MAX(data_dg) FROM tb_ap_dg2 WHERE id_lote = l.id),
                    (SELECT MAX(data_dg) FROM tb_ap_dg1 WHERE id_lote = l.id),
                    l.data_ultimo_dg) AS data_ultimo_dg,
           f.nome_fazenda, e.nome_estacao
    FROM tb_lotes_apenas_dg l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_lista_touros AS
SELECT t.*, r.nome_raca, c.nome_central
    FROM tb_touros t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_centrais_inseminacao c ON c.id = t.id_central;

-- Bulls created here and not yet uploaded.
CREATE VIEW view_lista_touros_off AS
SELECT t.*, r.nome_raca, c.nome_central
    FROM tb_touros t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_centrais_inseminacao c ON c.id = t.id_central
    WHERE t.id < 0;

CREATE VIEW view_lista_partidas_touro AS
SELECT p.*, t.nome_touro
    FROM tb_partidas_touro p
    LEFT JOIN tb_touros t ON t.id = p.id_touro;

CREATE VIEW view_lista_doadoras AS
SELECT d.*, r.nome_raca, f.nome_fazenda
    FROM tb_doadoras d
    LEFT JOIN tb_racas r ON r.id = d.id_raca
    LEFT JOIN tb_fazendas f ON f.id = d.id_fazenda;

-- Donors created here and not yet uploaded.
CREATE VIEW view_lista_doadoras_off AS
SELECT d.*, r.nome_raca, f.nome_fazenda
    FROM tb_doadoras d
    LEFT JOIN tb_racas r ON r.id = d.id_raca
    LEFT JOIN tb_fazendas f ON f.id = d.id_fazenda
    WHERE d.id < 0;

CREATE VIEW view_busca_doadoras AS
SELECT d.*, r.nome_raca, f.nome_fazenda
    FROM tb_doadoras d
    LEFT JOIN tb_racas r ON r.id = d.id_raca
    LEFT JOIN tb_fazendas f ON f.id = d.id_fazenda;

CREATE VIEW view_lista_coleta_ovulos AS
SELECT c.*, f.nome_fazenda, p.nome_pessoa AS nome_cliente, p.nome_pessoa, cid.nome_cidade, cid.sigla_uf,
           ta.nome_tecnico AS nome_aspirador, ts.nome_tecnico AS nome_selecionador,
           lab.nome_pessoa AS nome_laboratorio
    FROM tb_coleta_ovulos c
    LEFT JOIN tb_fazendas f ON f.id = c.id_fazenda
    LEFT JOIN tb_pessoas p ON p.id = f.id_pessoa
    LEFT JOIN tb_cidades cid ON cid.id = f.id_cidade
    LEFT JOIN tb_tecnicos ta ON ta.id = c.id_aspirador
    LEFT JOIN tb_tecnicos ts ON ts.id = c.id_selecionador
    LEFT JOIN tb_pessoas lab ON lab.id = c.id_laboratorio;

-- Collections are made only here (negative ids) and leave the database once uploaded.
CREATE VIEW view_lista_coleta_ovulos_off AS
SELECT c.*, f.nome_fazenda, p.nome_pessoa AS nome_cliente, p.nome_pessoa, cid.nome_cidade, cid.sigla_uf,
           ta.nome_tecnico AS nome_aspirador, ts.nome_tecnico AS nome_selecionador,
           lab.nome_pessoa AS nome_laboratorio
    FROM tb_coleta_ovulos c
    LEFT JOIN tb_fazendas f ON f.id = c.id_fazenda
    LEFT JOIN tb_pessoas p ON p.id = f.id_pessoa
    LEFT JOIN tb_cidades cid ON cid.id = f.id_cidade
    LEFT JOIN tb_tecnicos ta ON ta.id = c.id_aspirador
    LEFT JOIN tb_tecnicos ts ON ts.id = c.id_selecionador
    LEFT JOIN tb_pessoas lab ON lab.id = c.id_laboratorio
    WHERE c.id < 0;

CREATE VIEW view_lista_coleta_ovulos_animais AS
SELECT a.*, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora,
           cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos,
           t1.nome_touro AS nome_touro1, rt1.nome_raca AS nome_raca_touro1,
           t2.nome_touro AS nome_touro2, rt2.nome_raca AS nome_raca_touro2,
           t3.nome_touro AS nome_touro3, rt3.nome_raca AS nome_raca_touro3
    FROM tb_coleta_ovulos_animais a
    LEFT JOIN tb_doadoras d ON d.id = a.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = a.id_categoria_partos
    LEFT JOIN tb_touros t1 ON t1.id = a.id_touro1
    LEFT JOIN tb_racas rt1 ON rt1.id = t1.id_raca
    LEFT JOIN tb_touros t2 ON t2.id = a.id_touro2
    LEFT JOIN tb_racas rt2 ON rt2.id = t2.id_raca
    LEFT JOIN tb_touros t3 ON t3.id = a.id_touro3
    LEFT JOIN tb_racas rt3 ON rt3.id = t3.id_raca;

CREATE VIEW view_soma_coleta_ovulos_animais AS
SELECT c.id AS id_coleta,
           COALESCE((SELECT SUM(a.qtd_viaveis) FROM tb_coleta_ovulos_animais a WHERE a.id_coleta = c.id), 0) AS soma_viaveis,
           COALESCE((SELECT SUM(a.qtd_total) FROM tb_coleta_ovulos_animais a WHERE a.id_coleta = c.id), 0) AS soma_total
    FROM tb_coleta_ovulos c;

CREATE VIEW view_lista_fazendas AS
SELECT f.*, p.nome_pessoa, c.nome_cidade, c.sigla_uf
    FROM tb_fazendas f
    LEFT JOIN tb_pessoas p ON p.id = f.id_pessoa
    LEFT JOIN tb_cidades c ON c.id = f.id_cidade;

-- The upload sends this row whole. nome_pessoa is the farm owner (the client).
CREATE VIEW view_lista_inventarios AS
SELECT i.id, i.id_fazenda, i.id_estacao_monta, i.nome_inventario, i.data_inicio, i.data_fim,
           i.qtd_estimada,
           (SELECT COUNT(*) FROM tb_inventarios_animais a WHERE a.id_inventario = i.id) AS qtd_animais,
           i.id_responsavel, i.id_coletor, i.id_capataz_geral, i.id_capataz_retiro,
           i.id_gerente_fazenda, i.id_coordenador_pecuaria,
           f.nome_fazenda, e.nome_estacao, c.nome_pessoa
    FROM tb_inventarios i
    LEFT JOIN tb_fazendas f ON f.id = i.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = i.id_estacao_monta
    LEFT JOIN tb_pessoas c ON c.id = f.id_pessoa;

-- The upload sends each row whole.
CREATE VIEW view_lista_inventarios_animais AS
SELECT a.*, CASE a.sexo WHEN 1 THEN 'Fêmea' WHEN 2 THEN 'Macho' END AS nome_sexo,
           r.nome_raca, cp.nome_categoria AS nome_categoria_partos, ca.nome_categoria_animal,
           ta.nome_tipo_animal, co.nome_cor, rt.nome_retiro,
           pr.nome_pessoa AS nome_responsavel, pc.nome_pessoa AS nome_coletor
    FROM tb_inventarios_animais a
    LEFT JOIN tb_racas r ON r.id = a.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = a.id_categoria_partos
    LEFT JOIN tb_inventarios_categoria_animais ca ON ca.id = a.id_categoria_animal
    LEFT JOIN tb_inventarios_tipo_animais ta ON ta.id = a.id_tipo_animal
    LEFT JOIN tb_inventarios_cores co ON co.id = a.id_cor_animal
    LEFT JOIN tb_inventarios_retiros rt ON rt.id = a.id_retiro
    LEFT JOIN tb_inventarios_pessoas pr ON pr.id = a.id_responsavel
    LEFT JOIN tb_inventarios_pessoas pc ON pc.id = a.id_coletor;

CREATE VIEW view_lista_inventarios_pessoas AS
SELECT p.*,
           CASE WHEN p.es_responsavel = 1 THEN 'Sim' ELSE 'Não' END AS opt_responsavel,
           CASE WHEN p.es_coletor = 1 THEN 'Sim' ELSE 'Não' END AS opt_coletor,
           CASE WHEN p.es_capataz_geral = 1 THEN 'Sim' ELSE 'Não' END AS opt_capataz_geral,
           CASE WHEN p.es_capataz_retiro = 1 THEN 'Sim' ELSE 'Não' END AS opt_capataz_retiro,
           CASE WHEN p.es_coordenador = 1 THEN 'Sim' ELSE 'Não' END AS opt_coordenador,
           CASE WHEN p.es_gerente = 1 THEN 'Sim' ELSE 'Não' END AS opt_gerente
    FROM tb_inventarios_pessoas p;

CREATE VIEW view_lista_inventarios_retiros AS
SELECT r.*, f.nome_fazenda
    FROM tb_inventarios_retiros r
    LEFT JOIN tb_fazendas f ON f.id = r.id_fazenda;

CREATE VIEW view_lista_uploads_iatf AS
SELECT u.id, u.id_lote, u.id_operacao, u.nome_operacao, u.status_upload,
           l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao
    FROM tb_uploads_iatf u
    LEFT JOIN tb_lotes_iatf l ON l.id = u.id_lote
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_lista_uploads_tetf AS
SELECT u.id, u.id_lote, u.id_operacao, u.nome_operacao, u.status_upload,
           l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao
    FROM tb_uploads_tetf u
    LEFT JOIN tb_lotes_tetf l ON l.id = u.id_lote
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_lista_uploads_apenas_dg AS
SELECT u.id, u.id_lote, u.id_operacao, u.nome_operacao, u.status_upload,
           l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao
    FROM tb_uploads_apenas_dg u
    LEFT JOIN tb_lotes_apenas_dg l ON l.id = u.id_lote
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

-- ---------------------------------------------------------------- IATF rounds and diagnoses
-- Per-animal views join only by primary keys, so a lookup by id_animal stays a key search.
CREATE VIEW view_lista_iatf1 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_iatf2 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_iatf3 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_iatf4 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_iatf5 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf5 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

-- id_lote is the member lot; id_lote_mesclado its merged lot.
CREATE VIEW view_lista_iatf_generico AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico
    FROM tb_iatf_generico t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_busca_animais_iatf1 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_iatf1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos;

CREATE VIEW view_planilha_iatf1 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_iatf1 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_iatf2 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_iatf2 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_iatf3 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_iatf3 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_iatf4 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_iatf4 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_iatf5 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, i.nome_inseminador, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_iatf5 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_lista_dg1 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us
    FROM tb_dg1 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us;

-- The "anterior" columns come from the animal's row in the previous diagnosis of the same
-- lot (its current diagnosis; the stored dg_prenhez_anterior when that row is missing).
CREATE VIEW view_lista_dg2 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg2 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg1 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_lista_dg3 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg3 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg2 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_lista_dg4 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg4 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg3 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_lista_dg5 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg5 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg4 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

-- id_lote is the member lot; id_lote_mesclado its merged lot.
CREATE VIEW view_lista_dg_generico_iatf AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior
    FROM tb_animais_dg_generico_iatf t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg_prenhez pa ON pa.id = t.dg_prenhez_anterior;

CREATE VIEW view_planilha_dg1 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           NULL AS nome_prenhez_anterior
    FROM tb_dg1 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us;

CREATE VIEW view_planilha_dg2 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg2 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg1 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_planilha_dg3 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg3 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg2 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_planilha_dg4 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg4 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg3 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_planilha_dg5 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro, tr.id_raca AS id_raca_touro, rt.nome_raca AS nome_raca_touro,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_dg5 t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg4 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_busca_animais_dg1 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_dg1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg2 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_dg2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg3 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_dg3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg4 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_dg4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg5 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_dg5 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg_generico_iatf AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_animais_dg_generico_iatf t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

-- Every candidate, also one already recorded: the record class then says so.
CREATE VIEW view_busca_animais_iatf_generico AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_animais_iatf_generico t
    LEFT JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos;

-- The latest diagnosis round a member lot stands for in the generic diagnosis.
CREATE VIEW view_lista_fase_dg_generico_iatf AS
SELECT id_lote, MAX(tipo_dg) AS tipo_dg
    FROM tb_animais_dg_generico_iatf
    GROUP BY id_lote;

-- Every animal of the insemination rounds of the farm's lots, once per lot (its row of the
-- earliest round). UNION ALL keeps the view flat, so the farm filter reaches the lot index.
CREATE VIEW view_busca_animais_fazenda_iatf AS
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_animal, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'IATF1' AS fase
    FROM tb_iatf1 t
    JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_animal, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'IATF2' AS fase
    FROM tb_iatf2 t
    JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_iatf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_animal, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'IATF3' AS fase
    FROM tb_iatf3 t
    JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_iatf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf2 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_animal, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'IATF4' AS fase
    FROM tb_iatf4 t
    JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_iatf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf2 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf3 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_animal, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'IATF5' AS fase
    FROM tb_iatf5 t
    JOIN tb_lotes_iatf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_iatf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf2 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf3 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_iatf4 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote);

CREATE VIEW view_lista_animais_sem_origem AS
SELECT s.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos,
           CASE WHEN s.inseminada = 1 THEN 'Sim' ELSE 'Não' END AS nome_inseminada
    FROM tb_animais_sem_origem s
    LEFT JOIN tb_lotes_iatf l ON l.id = s.id_lote
    LEFT JOIN tb_racas r ON r.id = s.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = s.id_categoria_partos;

CREATE VIEW view_busca_animais_sem_origem AS
SELECT s.id, s.id_lote, l.id_lote_mesclado, s.numero_animal, s.numero_chip, s.numero_sisbov,
           s.id_raca, s.id_categoria_partos, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_animais_sem_origem s
    LEFT JOIN tb_lotes_iatf l ON l.id = s.id_lote
    LEFT JOIN tb_racas r ON r.id = s.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = s.id_categoria_partos;

CREATE VIEW view_lista_animais_pre_lote_iatf AS
SELECT a.*, p.nome_lote, p.data_inicio_protocolo, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro,
           ex.nome_experimento, tt.nome_tratamento
    FROM tb_animais_pre_lote_iatf a
    LEFT JOIN tb_pre_lotes_iatf p ON p.id = a.id_lote
    LEFT JOIN tb_racas r ON r.id = a.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = a.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = a.id_touro
    LEFT JOIN tb_experimentos ex ON ex.id = a.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = a.id_tratamento;

CREATE VIEW view_lista_animais_pre_lote_tetf AS
SELECT a.*, p.nome_lote, p.data_inicio_protocolo, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, tr.nome_touro,
           ex.nome_experimento, tt.nome_tratamento
    FROM tb_animais_pre_lote_tetf a
    LEFT JOIN tb_pre_lotes_tetf p ON p.id = a.id_lote
    LEFT JOIN tb_racas r ON r.id = a.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = a.id_categoria_partos
    LEFT JOIN tb_touros tr ON tr.id = a.id_touro
    LEFT JOIN tb_experimentos ex ON ex.id = a.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = a.id_tratamento;

-- ---------------------------------------------------------------- diagnosis-only rounds
CREATE VIEW view_lista_apenas_dg1 AS
SELECT t.*, t.obs AS obs_iatf, l.nome_lote, l.id_fazenda, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez,
           ex.nome_experimento, tt.nome_tratamento
    FROM tb_ap_dg1 t
    LEFT JOIN tb_lotes_apenas_dg l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento;

CREATE VIEW view_lista_apenas_dg2 AS
SELECT t.*, t.obs AS obs_iatf, l.nome_lote, l.id_fazenda, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez,
           ex.nome_experimento, tt.nome_tratamento,
           pa.nome_prenhez AS nome_prenhez_anterior
    FROM tb_ap_dg2 t
    LEFT JOIN tb_lotes_apenas_dg l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_dg_prenhez pa ON pa.id = t.dg_prenhez_anterior;

CREATE VIEW view_lista_apenas_dg3 AS
SELECT t.*, t.obs AS obs_iatf, l.nome_lote, l.id_fazenda, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez,
           ex.nome_experimento, tt.nome_tratamento,
           pa.nome_prenhez AS nome_prenhez_anterior
    FROM tb_ap_dg3 t
    LEFT JOIN tb_lotes_apenas_dg l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_dg_prenhez pa ON pa.id = t.dg_prenhez_anterior;

CREATE VIEW view_lista_apenas_dg4 AS
SELECT t.*, t.obs AS obs_iatf, l.nome_lote, l.id_fazenda, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez,
           ex.nome_experimento, tt.nome_tratamento,
           pa.nome_prenhez AS nome_prenhez_anterior
    FROM tb_ap_dg4 t
    LEFT JOIN tb_lotes_apenas_dg l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_dg_prenhez pa ON pa.id = t.dg_prenhez_anterior;

-- The animals of the round itself (its search opens them for change).
CREATE VIEW view_busca_apenas_dg2 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_ap_dg2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_apenas_dg3 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_ap_dg3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_apenas_dg4 AS
SELECT t.*, r.nome_raca AS nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_ap_dg4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

-- ---------------------------------------------------------------- TETF rounds and diagnoses
CREATE VIEW view_lista_tetf1 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico
    FROM tb_tetf1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_tetf2 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico
    FROM tb_tetf2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_tetf3 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico
    FROM tb_tetf3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_lista_tetf4 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico
    FROM tb_tetf4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

-- id_lote is the member lot; id_lote_mesclado its merged lot.
CREATE VIEW view_lista_tetf_generico AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico
    FROM tb_tetf_generico t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico;

CREATE VIEW view_busca_animais_tetf1 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_tetf1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos;

CREATE VIEW view_planilha_tetf1 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           pp7.nome_produto AS nome_produto_gnrh,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_tetf1 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_produtos_protocolo pp7 ON pp7.id = t.produto_gnrh
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_tetf2 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           pp7.nome_produto AS nome_produto_gnrh,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_tetf2 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_produtos_protocolo pp7 ON pp7.id = t.produto_gnrh
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_tetf3 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           pp7.nome_produto AS nome_produto_gnrh,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_tetf3 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_produtos_protocolo pp7 ON pp7.id = t.produto_gnrh
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_planilha_tetf4 AS
SELECT t.*, l.nome_lote, l.id_fazenda, l.id_estacao_monta, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           pp0.nome_produto AS nome_implante,
           pp1.nome_produto AS nome_estrogeno,
           pp2.nome_produto AS nome_produto_lut1,
           pp3.nome_produto AS nome_produto_lut2,
           pp4.nome_produto AS nome_produto_folicular1,
           pp5.nome_produto AS nome_produto_folicular2,
           pp6.nome_produto AS nome_produto_ovulatorio,
           pp7.nome_produto AS nome_produto_gnrh,
           ex.nome_experimento, tt.nome_tratamento, md.motivo_descarte
    FROM tb_tetf4 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_produtos_protocolo pp0 ON pp0.id = t.id_implante
    LEFT JOIN tb_produtos_protocolo pp1 ON pp1.id = t.id_estrogeno
    LEFT JOIN tb_produtos_protocolo pp2 ON pp2.id = t.produto_luteolise1
    LEFT JOIN tb_produtos_protocolo pp3 ON pp3.id = t.produto_luteolise2
    LEFT JOIN tb_produtos_protocolo pp4 ON pp4.id = t.produto_estimulo_folicular1
    LEFT JOIN tb_produtos_protocolo pp5 ON pp5.id = t.produto_estimulo_folicular2
    LEFT JOIN tb_produtos_protocolo pp6 ON pp6.id = t.produto_estimulo_ovulatorio
    LEFT JOIN tb_produtos_protocolo pp7 ON pp7.id = t.produto_gnrh
    LEFT JOIN tb_experimentos ex ON ex.id = t.id_experimento
    LEFT JOIN tb_tratamentos tt ON tt.id = t.id_tratamento
    LEFT JOIN tb_motivos_descarte md ON md.id = t.id_motivo_descarte;

CREATE VIEW view_lista_tedg1 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us
    FROM tb_tedg1 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us;

CREATE VIEW view_lista_tedg2 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg2 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg1 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_lista_tedg3 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg3 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg2 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_lista_tedg4 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg4 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg3 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

-- id_lote is the member lot; id_lote_mesclado its merged lot.
CREATE VIEW view_lista_dg_generico_tetf AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior
    FROM tb_animais_dg_generico_tetf t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_dg_prenhez pa ON pa.id = t.dg_prenhez_anterior;

CREATE VIEW view_planilha_tedg1 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           NULL AS nome_prenhez_anterior
    FROM tb_tedg1 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us;

CREATE VIEW view_planilha_tedg2 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg2 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg1 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_planilha_tedg3 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg3 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg2 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_planilha_tedg4 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, d.nome_doadora, d.rgd, rd.nome_raca AS nome_raca_doadora, tr.nome_touro, tr.id_raca AS id_raca_touro,
           rt.nome_raca AS nome_raca_touro, tc.nome_tecnico,
           p.nome_prenhez, l.nome_lote, l.data_lib_touro, l.id_fazenda, l.id_estacao_monta, l.id_lote_mesclado,
           tu.nome_tecnico AS nome_tecnico_us,
           pa.nome_prenhez AS nome_prenhez_anterior, ant.dias_gestacao AS dias_gestacao_anterior,
           ant.origem_prenhez AS origem_prenhez_anterior, ant.data_dg AS data_dg_anterior
    FROM tb_tedg4 t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_doadoras d ON d.id = t.id_doadora
    LEFT JOIN tb_racas rd ON rd.id = d.id_raca
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    LEFT JOIN tb_racas rt ON rt.id = tr.id_raca
    LEFT JOIN tb_tecnicos tc ON tc.id = t.id_tecnico
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    LEFT JOIN tb_tecnicos tu ON tu.id = t.id_tecnico_us
    LEFT JOIN tb_tedg3 ant ON ant.id_animal = t.id_animal AND ant.id_lote = t.id_lote
    LEFT JOIN tb_dg_prenhez pa ON pa.id = COALESCE(ant.dg_prenhez, t.dg_prenhez_anterior);

CREATE VIEW view_busca_animais_tedg1 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_tedg1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_tedg2 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_tedg2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_tedg3 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_tedg3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_tedg4 AS
SELECT t.*, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_tedg4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

CREATE VIEW view_busca_animais_dg_generico_tetf AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, p.nome_prenhez
    FROM tb_animais_dg_generico_tetf t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez;

-- Every candidate, also one already recorded: the record class then says so.
CREATE VIEW view_busca_animais_tetf_generico AS
SELECT t.*, l.id_lote_mesclado, l.nome_lote, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_animais_tetf_generico t
    LEFT JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos;

-- Every recipient of the transfer rounds of the farm's lots, once per lot (its row of the
-- earliest round).
CREATE VIEW view_busca_animais_fazenda_tetf AS
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_receptora, t.numero_registro, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'TETF1' AS fase
    FROM tb_tetf1 t
    JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_receptora, t.numero_registro, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'TETF2' AS fase
    FROM tb_tetf2 t
    JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_tetf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_receptora, t.numero_registro, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'TETF3' AS fase
    FROM tb_tetf3 t
    JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_tetf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_tetf2 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
UNION ALL
SELECT t.id_animal, t.id_lote, l.nome_lote, t.numero_receptora, t.numero_registro, t.numero_chip, t.numero_sisbov,
           t.id_raca, r.nome_raca AS nome_raca_receptora, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos, t.id_categoria_partos, l.id_fazenda, l.id_estacao_monta,
           'TETF4' AS fase
    FROM tb_tetf4 t
    JOIN tb_lotes_tetf l ON l.id = t.id_lote
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE NOT EXISTS (SELECT 1 FROM tb_tetf1 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_tetf2 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote)
      AND NOT EXISTS (SELECT 1 FROM tb_tetf3 p WHERE p.id_animal = t.id_animal AND p.id_lote = t.id_lote);

CREATE VIEW view_busca_animais_conferencia AS
SELECT t.*, r.nome_raca, cp.nome_categoria, cp.nome_categoria AS nome_categoria_partos
    FROM tb_animais_conferencia t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos;

-- ---------------------------------------------------------------- counters and summaries
-- One row per lot, also for a lot without animals (every count 0, never NULL).
-- Diagnosis counters: pregnant PA/PG/PN, empty VA/VC/VI/VS, without diagnosis
-- everything else ("SD", empty, unknown codes); each animal in exactly one of the three.
CREATE VIEW view_count_diag_dg1 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_dg1 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_dg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_dg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_dg1 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l;

CREATE VIEW view_count_diag_dg2 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_dg2 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_dg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_dg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_dg2 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l;

CREATE VIEW view_count_diag_dg3 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_dg3 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_dg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_dg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_dg3 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l;

CREATE VIEW view_count_diag_dg4 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_dg4 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_dg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_dg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_dg4 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l;

CREATE VIEW view_count_diag_dg5 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_dg5 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_dg5 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_dg5 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_dg5 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l;

CREATE VIEW view_count_diag_tedg1 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_tedg1 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_tedg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_tedg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_tedg1 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_tetf l;

CREATE VIEW view_count_diag_tedg2 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_tedg2 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_tedg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_tedg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_tedg2 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_tetf l;

CREATE VIEW view_count_diag_tedg3 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_tedg3 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_tedg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_tedg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_tedg3 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_tetf l;

CREATE VIEW view_count_diag_tedg4 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_tedg4 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_tedg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_tedg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_tedg4 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_tetf l;

CREATE VIEW view_count_diag_apenas_dg1 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_ap_dg1 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_ap_dg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_ap_dg1 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_ap_dg1 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_apenas_dg l;

CREATE VIEW view_count_diag_apenas_dg2 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_ap_dg2 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_ap_dg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_ap_dg2 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_ap_dg2 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_apenas_dg l;

CREATE VIEW view_count_diag_apenas_dg3 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_ap_dg3 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_ap_dg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_ap_dg3 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_ap_dg3 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_apenas_dg l;

CREATE VIEW view_count_diag_apenas_dg4 AS
SELECT l.id AS id_lote,
           (SELECT COUNT(*) FROM tb_ap_dg4 x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_ap_dg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_ap_dg4 x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_ap_dg4 x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_apenas_dg l;

-- One row per member lot of a merged lot.
CREATE VIEW view_count_diag_generico_iatf AS
SELECT l.id AS id_lote, l.id_lote_mesclado,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_iatf x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_iatf x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_iatf x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_iatf x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_iatf l
    WHERE l.id_lote_mesclado IS NOT NULL;

-- One row per member lot of a merged lot.
CREATE VIEW view_count_diag_generico_tetf AS
SELECT l.id AS id_lote, l.id_lote_mesclado,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_tetf x WHERE x.id_lote = l.id) AS qtd_animais,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_tetf x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('PA', 'PG', 'PN')) AS qtd_prenhas,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_tetf x WHERE x.id_lote = l.id AND x.dg_prenhez IN ('VA', 'VC', 'VI', 'VS')) AS qtd_vazias,
           (SELECT COUNT(*) FROM tb_animais_dg_generico_tetf x WHERE x.id_lote = l.id
                AND (x.dg_prenhez IS NULL OR x.dg_prenhez NOT IN ('PA', 'PG', 'PN', 'VA', 'VC', 'VI', 'VS'))) AS qtd_sem_dg
    FROM tb_lotes_tetf l
    WHERE l.id_lote_mesclado IS NOT NULL;

-- The date of a round is the latest date among its animals (NULL when it has none).
CREATE VIEW view_resumo_lotes_iatf AS
SELECT l.id AS id_lote, l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao,
           l.id_lote_mesclado, COALESCE(l.origem_pre_lote, 0) AS origem_pre_lote,
           l.dias_lib_touro, l.data_lib_touro,
           (SELECT MAX(x.data_inseminacao) FROM tb_iatf1 x WHERE x.id_lote = l.id) AS data_iatf1,
           (SELECT COUNT(*) FROM tb_iatf1 x WHERE x.id_lote = l.id) AS qtd_iatf1,
           (SELECT MAX(x.data_dg) FROM tb_dg1 x WHERE x.id_lote = l.id) AS data_dg1,
           (SELECT COUNT(*) FROM tb_dg1 x WHERE x.id_lote = l.id) AS qtd_dg1,
           (SELECT MAX(x.data_inseminacao) FROM tb_iatf2 x WHERE x.id_lote = l.id) AS data_iatf2,
           (SELECT COUNT(*) FROM tb_iatf2 x WHERE x.id_lote = l.id) AS qtd_iatf2,
           (SELECT MAX(x.data_dg) FROM tb_dg2 x WHERE x.id_lote = l.id) AS data_dg2,
           (SELECT COUNT(*) FROM tb_dg2 x WHERE x.id_lote = l.id) AS qtd_dg2,
           (SELECT MAX(x.data_inseminacao) FROM tb_iatf3 x WHERE x.id_lote = l.id) AS data_iatf3,
           (SELECT COUNT(*) FROM tb_iatf3 x WHERE x.id_lote = l.id) AS qtd_iatf3,
           (SELECT MAX(x.data_dg) FROM tb_dg3 x WHERE x.id_lote = l.id) AS data_dg3,
           (SELECT COUNT(*) FROM tb_dg3 x WHERE x.id_lote = l.id) AS qtd_dg3,
           (SELECT MAX(x.data_inseminacao) FROM tb_iatf4 x WHERE x.id_lote = l.id) AS data_iatf4,
           (SELECT COUNT(*) FROM tb_iatf4 x WHERE x.id_lote = l.id) AS qtd_iatf4,
           (SELECT MAX(x.data_dg) FROM tb_dg4 x WHERE x.id_lote = l.id) AS data_dg4,
           (SELECT COUNT(*) FROM tb_dg4 x WHERE x.id_lote = l.id) AS qtd_dg4,
           (SELECT MAX(x.data_inseminacao) FROM tb_iatf5 x WHERE x.id_lote = l.id) AS data_iatf5,
           (SELECT COUNT(*) FROM tb_iatf5 x WHERE x.id_lote = l.id) AS qtd_iatf5,
           (SELECT MAX(x.data_dg) FROM tb_dg5 x WHERE x.id_lote = l.id) AS data_dg5,
           (SELECT COUNT(*) FROM tb_dg5 x WHERE x.id_lote = l.id) AS qtd_dg5,
           (SELECT COUNT(*) FROM tb_animais_sem_origem x WHERE x.id_lote = l.id) AS qtd_sem_origem,
           (SELECT COUNT(*) FROM tb_uploads_iatf x WHERE x.id_lote = l.id) AS qtd_uploads_pendentes
    FROM tb_lotes_iatf l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_resumo_lotes_tetf AS
SELECT l.id AS id_lote, l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao,
           l.id_lote_mesclado, COALESCE(l.origem_pre_lote, 0) AS origem_pre_lote,
           l.dias_lib_touro, l.data_lib_touro,
           (SELECT MAX(x.data_transferencia) FROM tb_tetf1 x WHERE x.id_lote = l.id) AS data_tetf1,
           (SELECT COUNT(*) FROM tb_tetf1 x WHERE x.id_lote = l.id) AS qtd_tetf1,
           (SELECT MAX(x.data_dg) FROM tb_tedg1 x WHERE x.id_lote = l.id) AS data_dg1,
           (SELECT COUNT(*) FROM tb_tedg1 x WHERE x.id_lote = l.id) AS qtd_dg1,
           (SELECT MAX(x.data_transferencia) FROM tb_tetf2 x WHERE x.id_lote = l.id) AS data_tetf2,
           (SELECT COUNT(*) FROM tb_tetf2 x WHERE x.id_lote = l.id) AS qtd_tetf2,
           (SELECT MAX(x.data_dg) FROM tb_tedg2 x WHERE x.id_lote = l.id) AS data_dg2,
           (SELECT COUNT(*) FROM tb_tedg2 x WHERE x.id_lote = l.id) AS qtd_dg2,
           (SELECT MAX(x.data_transferencia) FROM tb_tetf3 x WHERE x.id_lote = l.id) AS data_tetf3,
           (SELECT COUNT(*) FROM tb_tetf3 x WHERE x.id_lote = l.id) AS qtd_tetf3,
           (SELECT MAX(x.data_dg) FROM tb_tedg3 x WHERE x.id_lote = l.id) AS data_dg3,
           (SELECT COUNT(*) FROM tb_tedg3 x WHERE x.id_lote = l.id) AS qtd_dg3,
           (SELECT MAX(x.data_transferencia) FROM tb_tetf4 x WHERE x.id_lote = l.id) AS data_tetf4,
           (SELECT COUNT(*) FROM tb_tetf4 x WHERE x.id_lote = l.id) AS qtd_tetf4,
           (SELECT MAX(x.data_dg) FROM tb_tedg4 x WHERE x.id_lote = l.id) AS data_dg4,
           (SELECT COUNT(*) FROM tb_tedg4 x WHERE x.id_lote = l.id) AS qtd_dg4,
           (SELECT COUNT(*) FROM tb_uploads_tetf x WHERE x.id_lote = l.id) AS qtd_uploads_pendentes
    FROM tb_lotes_tetf l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

CREATE VIEW view_resumo_lotes_apenas_dg AS
SELECT l.id AS id_lote, l.nome_lote, l.id_fazenda, l.id_estacao_monta, f.nome_fazenda, e.nome_estacao,
           (SELECT MAX(x.data_dg) FROM tb_ap_dg1 x WHERE x.id_lote = l.id) AS data_dg1,
           (SELECT COUNT(*) FROM tb_ap_dg1 x WHERE x.id_lote = l.id) AS qtd_dg1,
           (SELECT MAX(x.data_dg) FROM tb_ap_dg2 x WHERE x.id_lote = l.id) AS data_dg2,
           (SELECT COUNT(*) FROM tb_ap_dg2 x WHERE x.id_lote = l.id) AS qtd_dg2,
           (SELECT MAX(x.data_dg) FROM tb_ap_dg3 x WHERE x.id_lote = l.id) AS data_dg3,
           (SELECT COUNT(*) FROM tb_ap_dg3 x WHERE x.id_lote = l.id) AS qtd_dg3,
           (SELECT MAX(x.data_dg) FROM tb_ap_dg4 x WHERE x.id_lote = l.id) AS data_dg4,
           (SELECT COUNT(*) FROM tb_ap_dg4 x WHERE x.id_lote = l.id) AS qtd_dg4,
           (SELECT COUNT(*) FROM tb_uploads_apenas_dg x WHERE x.id_lote = l.id) AS qtd_uploads_pendentes
    FROM tb_lotes_apenas_dg l
    LEFT JOIN tb_fazendas f ON f.id = l.id_fazenda
    LEFT JOIN tb_estacoes_monta e ON e.id = l.id_estacao_monta;

-- ---------------------------------------------------------------- report summaries
-- The insemination summaries leave out discarded or refused animals (not inseminated).
-- One row per name as the report shows it: an animal without a bull, breed, category or
-- inseminator and one whose id is no longer in the lookup both count under the blank name.
CREATE VIEW view_resumo_touros_iatf1 AS
SELECT t.id_lote, COALESCE(tr.nome_touro, '') AS nome_touro, COUNT(*) AS qtd_animais
    FROM tb_iatf1 t
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(tr.nome_touro, '')
    ORDER BY t.id_lote, COALESCE(tr.nome_touro, '');

CREATE VIEW view_resumo_touros_iatf2 AS
SELECT t.id_lote, COALESCE(tr.nome_touro, '') AS nome_touro, COUNT(*) AS qtd_animais
    FROM tb_iatf2 t
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(tr.nome_touro, '')
    ORDER BY t.id_lote, COALESCE(tr.nome_touro, '');

CREATE VIEW view_resumo_touros_iatf3 AS
SELECT t.id_lote, COALESCE(tr.nome_touro, '') AS nome_touro, COUNT(*) AS qtd_animais
    FROM tb_iatf3 t
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(tr.nome_touro, '')
    ORDER BY t.id_lote, COALESCE(tr.nome_touro, '');

CREATE VIEW view_resumo_touros_iatf4 AS
SELECT t.id_lote, COALESCE(tr.nome_touro, '') AS nome_touro, COUNT(*) AS qtd_animais
    FROM tb_iatf4 t
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(tr.nome_touro, '')
    ORDER BY t.id_lote, COALESCE(tr.nome_touro, '');

CREATE VIEW view_resumo_touros_iatf5 AS
SELECT t.id_lote, COALESCE(tr.nome_touro, '') AS nome_touro, COUNT(*) AS qtd_animais
    FROM tb_iatf5 t
    LEFT JOIN tb_touros tr ON tr.id = t.id_touro
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(tr.nome_touro, '')
    ORDER BY t.id_lote, COALESCE(tr.nome_touro, '');

CREATE VIEW view_resumo_racas_iatf1 AS
SELECT t.id_lote, COALESCE(r.nome_raca, '') AS nome_raca, COUNT(*) AS qtd_animais
    FROM tb_iatf1 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(r.nome_raca, '')
    ORDER BY t.id_lote, COALESCE(r.nome_raca, '');

CREATE VIEW view_resumo_racas_iatf2 AS
SELECT t.id_lote, COALESCE(r.nome_raca, '') AS nome_raca, COUNT(*) AS qtd_animais
    FROM tb_iatf2 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(r.nome_raca, '')
    ORDER BY t.id_lote, COALESCE(r.nome_raca, '');

CREATE VIEW view_resumo_racas_iatf3 AS
SELECT t.id_lote, COALESCE(r.nome_raca, '') AS nome_raca, COUNT(*) AS qtd_animais
    FROM tb_iatf3 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(r.nome_raca, '')
    ORDER BY t.id_lote, COALESCE(r.nome_raca, '');

CREATE VIEW view_resumo_racas_iatf4 AS
SELECT t.id_lote, COALESCE(r.nome_raca, '') AS nome_raca, COUNT(*) AS qtd_animais
    FROM tb_iatf4 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(r.nome_raca, '')
    ORDER BY t.id_lote, COALESCE(r.nome_raca, '');

CREATE VIEW view_resumo_racas_iatf5 AS
SELECT t.id_lote, COALESCE(r.nome_raca, '') AS nome_raca, COUNT(*) AS qtd_animais
    FROM tb_iatf5 t
    LEFT JOIN tb_racas r ON r.id = t.id_raca
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(r.nome_raca, '')
    ORDER BY t.id_lote, COALESCE(r.nome_raca, '');

-- Animals without a score are left out: NULL, and the 0 the animal forms store for an
-- empty score, as the mean of view_media_ecc_lotes_iatf does.
CREATE VIEW view_resumo_ecc_iatf1 AS
SELECT t.id_lote, t.ecc, COUNT(*) AS qtd_animais
    FROM tb_iatf1 t
    WHERE COALESCE(t.es_descarte, 0) = 0 AND t.ecc > 0
    GROUP BY t.id_lote, t.ecc
    ORDER BY t.id_lote, t.ecc;

CREATE VIEW view_resumo_ecc_iatf2 AS
SELECT t.id_lote, t.ecc, COUNT(*) AS qtd_animais
    FROM tb_iatf2 t
    WHERE COALESCE(t.es_descarte, 0) = 0 AND t.ecc > 0
    GROUP BY t.id_lote, t.ecc
    ORDER BY t.id_lote, t.ecc;

CREATE VIEW view_resumo_ecc_iatf3 AS
SELECT t.id_lote, t.ecc, COUNT(*) AS qtd_animais
    FROM tb_iatf3 t
    WHERE COALESCE(t.es_descarte, 0) = 0 AND t.ecc > 0
    GROUP BY t.id_lote, t.ecc
    ORDER BY t.id_lote, t.ecc;

CREATE VIEW view_resumo_ecc_iatf4 AS
SELECT t.id_lote, t.ecc, COUNT(*) AS qtd_animais
    FROM tb_iatf4 t
    WHERE COALESCE(t.es_descarte, 0) = 0 AND t.ecc > 0
    GROUP BY t.id_lote, t.ecc
    ORDER BY t.id_lote, t.ecc;

CREATE VIEW view_resumo_ecc_iatf5 AS
SELECT t.id_lote, t.ecc, COUNT(*) AS qtd_animais
    FROM tb_iatf5 t
    WHERE COALESCE(t.es_descarte, 0) = 0 AND t.ecc > 0
    GROUP BY t.id_lote, t.ecc
    ORDER BY t.id_lote, t.ecc;

CREATE VIEW view_resumo_categorias_parto_iatf1 AS
SELECT t.id_lote, COALESCE(cp.nome_categoria, '') AS nome_categoria, COUNT(*) AS qtd_animais
    FROM tb_iatf1 t
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(cp.nome_categoria, '')
    ORDER BY t.id_lote, MIN(cp.ordem), COALESCE(cp.nome_categoria, '');

CREATE VIEW view_resumo_categorias_parto_iatf2 AS
SELECT t.id_lote, COALESCE(cp.nome_categoria, '') AS nome_categoria, COUNT(*) AS qtd_animais
    FROM tb_iatf2 t
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(cp.nome_categoria, '')
    ORDER BY t.id_lote, MIN(cp.ordem), COALESCE(cp.nome_categoria, '');

CREATE VIEW view_resumo_categorias_parto_iatf3 AS
SELECT t.id_lote, COALESCE(cp.nome_categoria, '') AS nome_categoria, COUNT(*) AS qtd_animais
    FROM tb_iatf3 t
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(cp.nome_categoria, '')
    ORDER BY t.id_lote, MIN(cp.ordem), COALESCE(cp.nome_categoria, '');

CREATE VIEW view_resumo_categorias_parto_iatf4 AS
SELECT t.id_lote, COALESCE(cp.nome_categoria, '') AS nome_categoria, COUNT(*) AS qtd_animais
    FROM tb_iatf4 t
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(cp.nome_categoria, '')
    ORDER BY t.id_lote, MIN(cp.ordem), COALESCE(cp.nome_categoria, '');

CREATE VIEW view_resumo_categorias_parto_iatf5 AS
SELECT t.id_lote, COALESCE(cp.nome_categoria, '') AS nome_categoria, COUNT(*) AS qtd_animais
    FROM tb_iatf5 t
    LEFT JOIN tb_categorias_parto cp ON cp.id = t.id_categoria_partos
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(cp.nome_categoria, '')
    ORDER BY t.id_lote, MIN(cp.ordem), COALESCE(cp.nome_categoria, '');

CREATE VIEW view_resumo_inseminadores_iatf1 AS
SELECT t.id_lote, COALESCE(i.nome_inseminador, '') AS nome_inseminador, COUNT(*) AS qtd_animais
    FROM tb_iatf1 t
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(i.nome_inseminador, '')
    ORDER BY t.id_lote, COALESCE(i.nome_inseminador, '');

CREATE VIEW view_resumo_inseminadores_iatf2 AS
SELECT t.id_lote, COALESCE(i.nome_inseminador, '') AS nome_inseminador, COUNT(*) AS qtd_animais
    FROM tb_iatf2 t
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(i.nome_inseminador, '')
    ORDER BY t.id_lote, COALESCE(i.nome_inseminador, '');

CREATE VIEW view_resumo_inseminadores_iatf3 AS
SELECT t.id_lote, COALESCE(i.nome_inseminador, '') AS nome_inseminador, COUNT(*) AS qtd_animais
    FROM tb_iatf3 t
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(i.nome_inseminador, '')
    ORDER BY t.id_lote, COALESCE(i.nome_inseminador, '');

CREATE VIEW view_resumo_inseminadores_iatf4 AS
SELECT t.id_lote, COALESCE(i.nome_inseminador, '') AS nome_inseminador, COUNT(*) AS qtd_animais
    FROM tb_iatf4 t
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(i.nome_inseminador, '')
    ORDER BY t.id_lote, COALESCE(i.nome_inseminador, '');

CREATE VIEW view_resumo_inseminadores_iatf5 AS
SELECT t.id_lote, COALESCE(i.nome_inseminador, '') AS nome_inseminador, COUNT(*) AS qtd_animais
    FROM tb_iatf5 t
    LEFT JOIN tb_inseminadores i ON i.id = t.id_inseminador
    WHERE COALESCE(t.es_descarte, 0) = 0
    GROUP BY t.id_lote, COALESCE(i.nome_inseminador, '')
    ORDER BY t.id_lote, COALESCE(i.nome_inseminador, '');

-- Sum and number of the body-condition scores recorded in each round.
CREATE VIEW view_media_ecc_lotes_iatf AS
SELECT l.id AS id_lote,
           COALESCE((SELECT SUM(x.ecc) FROM tb_iatf1 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0), 0) AS soma_iatf1,
           (SELECT COUNT(*) FROM tb_iatf1 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0) AS qtd_iatf1,
           COALESCE((SELECT SUM(x.ecc) FROM tb_iatf2 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0), 0) AS soma_iatf2,
           (SELECT COUNT(*) FROM tb_iatf2 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0) AS qtd_iatf2,
           COALESCE((SELECT SUM(x.ecc) FROM tb_iatf3 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0), 0) AS soma_iatf3,
           (SELECT COUNT(*) FROM tb_iatf3 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0) AS qtd_iatf3,
           COALESCE((SELECT SUM(x.ecc) FROM tb_iatf4 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0), 0) AS soma_iatf4,
           (SELECT COUNT(*) FROM tb_iatf4 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0) AS qtd_iatf4,
           COALESCE((SELECT SUM(x.ecc) FROM tb_iatf5 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0), 0) AS soma_iatf5,
           (SELECT COUNT(*) FROM tb_iatf5 x WHERE x.id_lote = l.id AND x.ecc > 0 AND COALESCE(x.es_descarte, 0) = 0) AS qtd_iatf5
    FROM tb_lotes_iatf l;

-- DG1 is read ready-grouped; DG2 to DG5 one row per animal (the report groups them).
CREATE VIEW view_resumo_dg1 AS
SELECT t.id_lote, t.dg_prenhez, p.nome_prenhez, t.origem_prenhez, t.origem_animal,
           COUNT(t.id_animal) AS qtd_animais
    FROM tb_dg1 t
    LEFT JOIN tb_dg_prenhez p ON p.id = t.dg_prenhez
    GROUP BY t.id_lote, t.dg_prenhez, t.origem_prenhez, t.origem_animal
    ORDER BY t.id_lote, COALESCE(MIN(p.sequencia), 2147483647), t.dg_prenhez, t.origem_prenhez, t.origem_animal;

CREATE VIEW view_resumo_dg2 AS
SELECT t.id_lote, t.id_animal, t.dg_prenhez, t.origem_prenhez, t.origem_animal
    FROM tb_dg2 t;

CREATE VIEW view_resumo_dg3 AS
SELECT t.id_lote, t.id_animal, t.dg_prenhez, t.origem_prenhez, t.origem_animal
    FROM tb_dg3 t;

CREATE VIEW view_resumo_dg4 AS
SELECT t.id_lote, t.id_animal, t.dg_prenhez, t.origem_prenhez, t.origem_animal
    FROM tb_dg4 t;

CREATE VIEW view_resumo_dg5 AS
SELECT t.id_lote, t.id_animal, t.dg_prenhez, t.origem_prenhez, t.origem_animal
    FROM tb_dg5 t;

-- Inventory summaries: one row per inventory, group name as shown and sex.
CREATE VIEW view_inventarios_resumo_racas AS
SELECT a.id_inventario, COALESCE(r.nome_raca, '') AS nome_raca, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    LEFT JOIN tb_racas r ON r.id = a.id_raca
    GROUP BY a.id_inventario, COALESCE(r.nome_raca, ''), a.sexo
    ORDER BY a.id_inventario, COALESCE(r.nome_raca, ''), a.sexo;

CREATE VIEW view_inventarios_resumo_categoria_partos AS
SELECT a.id_inventario, COALESCE(cp.nome_categoria, '') AS nome_categoria, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    LEFT JOIN tb_categorias_parto cp ON cp.id = a.id_categoria_partos
    GROUP BY a.id_inventario, COALESCE(cp.nome_categoria, ''), a.sexo
    ORDER BY a.id_inventario, MIN(cp.ordem), COALESCE(cp.nome_categoria, ''), a.sexo;

CREATE VIEW view_inventarios_resumo_categoria_animais AS
SELECT a.id_inventario, COALESCE(ca.nome_categoria_animal, '') AS nome_categoria_animal, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    LEFT JOIN tb_inventarios_categoria_animais ca ON ca.id = a.id_categoria_animal
    GROUP BY a.id_inventario, COALESCE(ca.nome_categoria_animal, ''), a.sexo
    ORDER BY a.id_inventario, COALESCE(ca.nome_categoria_animal, ''), a.sexo;

CREATE VIEW view_inventarios_resumo_tipo_animais AS
SELECT a.id_inventario, COALESCE(ta.nome_tipo_animal, '') AS nome_tipo_animal, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    LEFT JOIN tb_inventarios_tipo_animais ta ON ta.id = a.id_tipo_animal
    GROUP BY a.id_inventario, COALESCE(ta.nome_tipo_animal, ''), a.sexo
    ORDER BY a.id_inventario, COALESCE(ta.nome_tipo_animal, ''), a.sexo;

CREATE VIEW view_inventarios_resumo_retiros AS
SELECT a.id_inventario, COALESCE(rt.nome_retiro, '') AS nome_retiro, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    LEFT JOIN tb_inventarios_retiros rt ON rt.id = a.id_retiro
    GROUP BY a.id_inventario, COALESCE(rt.nome_retiro, ''), a.sexo
    ORDER BY a.id_inventario, COALESCE(rt.nome_retiro, ''), a.sexo;

-- Age brackets in age order (" 0 - 4 " ... "73 - 120", "+120"), by the first age of the
-- bracket, not as text; an animal without a bracket comes last.
CREATE VIEW view_inventarios_resumo_idades AS
SELECT a.id_inventario, a.idade_meses, a.sexo, COUNT(*) AS qtd_animais
    FROM tb_inventarios_animais a
    GROUP BY a.id_inventario, a.idade_meses, a.sexo
    ORDER BY a.id_inventario,
             CASE WHEN TRIM(COALESCE(a.idade_meses, '')) = '' THEN 1 ELSE 0 END,
             CASE WHEN TRIM(a.idade_meses) LIKE '+%' THEN CAST(SUBSTR(TRIM(a.idade_meses), 2) AS INTEGER) + 1
                  ELSE CAST(TRIM(a.idade_meses) AS INTEGER) END,
             a.idade_meses, a.sexo;

