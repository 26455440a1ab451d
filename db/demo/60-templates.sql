-- Print templates: the contract, and an acceptance act with a copy for each side.

insert into report_templates (rpt_id, rpt_name, rpt_count_expr, rpt_page_variable, rpt_template) values
    (1, 'Договір', '1', '', file_bytes('data/templates/contract.xml')),
    (2, 'Акт приймання-передачі', 'dc_persons_count', 'act_copy', file_bytes('data/templates/act.xml'));

insert into work_kind_reports (wkr_wk_id, wkr_rpt_id, wkr_rpt_order)
select wk_id, rpt_id, rpt_id from work_kinds, report_templates;
