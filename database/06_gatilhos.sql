-- Deleting a parent deletes the rows that point to it, so a record that later reuses
-- the id (local ids are MIN - 1, merged lots MAX + 1) never inherits old rows.

CREATE TRIGGER tg_pre_lotes_iatf_excluir AFTER DELETE ON tb_pre_lotes_iatf
BEGIN
    DELETE FROM tb_animais_pre_lote_iatf WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_pre_lote_iatf WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_lotes_iatf_excluir AFTER DELETE ON tb_lotes_iatf
BEGIN
    -- A deleted member leaves its merged lot: recount the members, as taking a lot out does.
    UPDATE tb_lotes_mesclados_iatf SET qtd_lotes = (SELECT COUNT(*) FROM tb_lotes_iatf WHERE id_lote_mesclado = OLD.id_lote_mesclado)
        WHERE id = OLD.id_lote_mesclado;
    DELETE FROM tb_iatf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_iatf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_iatf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_iatf4 WHERE id_lote = OLD.id;
    DELETE FROM tb_iatf5 WHERE id_lote = OLD.id;
    DELETE FROM tb_dg1 WHERE id_lote = OLD.id;
    DELETE FROM tb_dg2 WHERE id_lote = OLD.id;
    DELETE FROM tb_dg3 WHERE id_lote = OLD.id;
    DELETE FROM tb_dg4 WHERE id_lote = OLD.id;
    DELETE FROM tb_dg5 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf4 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf5 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_iatf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_iatf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_animais_iatf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_animais_dg_generico_iatf WHERE id_lote = OLD.id;
    DELETE FROM tb_animais_sem_origem WHERE id_lote = OLD.id;
    DELETE FROM tb_uploads_iatf WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf4 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf5 WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_lotes_apenas_dg_excluir AFTER DELETE ON tb_lotes_apenas_dg
BEGIN
    DELETE FROM tb_ap_dg1 WHERE id_lote = OLD.id;
    DELETE FROM tb_ap_dg2 WHERE id_lote = OLD.id;
    DELETE FROM tb_ap_dg3 WHERE id_lote = OLD.id;
    DELETE FROM tb_ap_dg4 WHERE id_lote = OLD.id;
    DELETE FROM tb_uploads_apenas_dg WHERE id_lote = OLD.id;
END;

-- The generic memory is keyed by the merged lot; the generic round rows belong to the
-- member lots and go with them.
CREATE TRIGGER tg_lotes_mesclados_iatf_excluir AFTER DELETE ON tb_lotes_mesclados_iatf
BEGIN
    DELETE FROM tb_protocolos_iatf_mesclado WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_iatf_generico WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_pre_lotes_tetf_excluir AFTER DELETE ON tb_pre_lotes_tetf
BEGIN
    DELETE FROM tb_animais_pre_lote_tetf WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_pre_lote_tetf WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_lotes_tetf_excluir AFTER DELETE ON tb_lotes_tetf
BEGIN
    -- A deleted member leaves its merged lot: recount the members, as taking a lot out does.
    UPDATE tb_lotes_mesclados_tetf SET qtd_lotes = (SELECT COUNT(*) FROM tb_lotes_tetf WHERE id_lote_mesclado = OLD.id_lote_mesclado)
        WHERE id = OLD.id_lote_mesclado;
    DELETE FROM tb_tetf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_tetf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_tetf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_tetf4 WHERE id_lote = OLD.id;
    DELETE FROM tb_tedg1 WHERE id_lote = OLD.id;
    DELETE FROM tb_tedg2 WHERE id_lote = OLD.id;
    DELETE FROM tb_tedg3 WHERE id_lote = OLD.id;
    DELETE FROM tb_tedg4 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_tetf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_tetf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_tetf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_tetf4 WHERE id_lote = OLD.id;
    DELETE FROM tb_protocolos_tetf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_tetf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_animais_tetf_generico WHERE id_lote = OLD.id;
    DELETE FROM tb_animais_dg_generico_tetf WHERE id_lote = OLD.id;
    DELETE FROM tb_uploads_tetf WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_tetf1 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_tetf2 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_tetf3 WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_tetf4 WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_lotes_mesclados_tetf_excluir AFTER DELETE ON tb_lotes_mesclados_tetf
BEGIN
    DELETE FROM tb_protocolos_tetf_mesclado WHERE id_lote = OLD.id;
    DELETE FROM tb_memo_tetf_generico WHERE id_lote = OLD.id;
END;

CREATE TRIGGER tg_coleta_ovulos_excluir AFTER DELETE ON tb_coleta_ovulos
BEGIN
    DELETE FROM tb_coleta_ovulos_animais WHERE id_coleta = OLD.id;
END;

-- The farm memory survives its inventory, without the inventory.
CREATE TRIGGER tg_inventarios_excluir AFTER DELETE ON tb_inventarios
BEGIN
    DELETE FROM tb_inventarios_animais WHERE id_inventario = OLD.id;
    UPDATE tb_memo_inventarios SET id_inventario = NULL WHERE id_inventario = OLD.id;
END;

-- tb_inventarios.qtd_animais follows the number of the inventory's animals (no statement writes it).
CREATE TRIGGER tg_inventarios_animais_incluir AFTER INSERT ON tb_inventarios_animais
BEGIN
    UPDATE tb_inventarios SET qtd_animais = COALESCE(qtd_animais, 0) + 1 WHERE id = NEW.id_inventario;
END;

CREATE TRIGGER tg_inventarios_animais_excluir AFTER DELETE ON tb_inventarios_animais
BEGIN
    UPDATE tb_inventarios SET qtd_animais = COALESCE(qtd_animais, 0) - 1 WHERE id = OLD.id_inventario;
END;

CREATE TRIGGER tg_inventarios_animais_mover AFTER UPDATE OF id_inventario ON tb_inventarios_animais
    WHEN OLD.id_inventario IS NOT NEW.id_inventario
BEGIN
    UPDATE tb_inventarios SET qtd_animais = COALESCE(qtd_animais, 0) - 1 WHERE id = OLD.id_inventario;
    UPDATE tb_inventarios SET qtd_animais = COALESCE(qtd_animais, 0) + 1 WHERE id = NEW.id_inventario;
END;
