-- The tables of Morvek, created in the current database.
--
-- Every column name is unique across the tables, because queries use bare names. The character set is
-- utf8 and not utf8mb4, since case-sensitive searches say `collate utf8_bin`. utf8_unicode_ci sorts
-- Є, І and Ї in their places.

set names utf8;
alter database character set utf8 collate utf8_unicode_ci;

-- Organisations and people -----------------------------------------------------------------------

create table owned_firms (
    of_id           int not null auto_increment primary key,
    of_name         varchar(255),
    of_shortname    varchar(255),
    of_firmcode     varchar(255) comment 'used in contract numbers',
    of_of_id_parent int comment 'null for the head organisation',
    of_kind         int comment '1 natural person, 2 legal person',
    of_address      varchar(255),
    of_edrpou       varchar(32),
    of_code_tax     varchar(32),
    of_tax_payer    varchar(1024),
    of_phone        varchar(255),
    of_email        varchar(255),
    of_canceled     boolean not null default false comment 'disbanded',
    foreign key (of_of_id_parent) references owned_firms (of_id)
) engine = InnoDB comment 'Executor organisations';

create table bank_data (
    bd_id           int not null auto_increment primary key,
    bd_of_id        int not null,
    bd_bank_account varchar(255),
    bd_bank_name    varchar(255),
    bd_bank_code    varchar(255),
    foreign key (bd_of_id) references owned_firms (of_id)
) engine = InnoDB comment 'Bank accounts of the executor organisations';

create table banks (
    bnk_id   int not null auto_increment primary key,
    bnk_name varchar(255) not null,
    bnk_code varchar(255) not null
) engine = InnoDB comment 'Bank directory';

create table users (
    u_id               int not null auto_increment primary key,
    -- Compared with information_schema.processlist, so it has that table's collation.
    u_login            varchar(80) character set utf8 collate utf8_general_ci not null unique,
    u_name             varchar(255),
    u_of_id            int not null,
    u_rights           tinyint unsigned not null default 0,
    u_password         char(16) comment 'hexadecimal CRC-64 of the UTF-16LE password; null never matches',
    u_password_expired boolean not null default false,
    u_email            varchar(255),
    u_comment          varchar(1024),
    u_deleted          boolean not null default false,
    foreign key (u_of_id) references owned_firms (of_id)
) engine = InnoDB comment 'Operators';

create table user_options (
    uop_u_id    int not null primary key,
    uop_options longtext comment 'INI text',
    foreign key (uop_u_id) references users (u_id)
) engine = InnoDB comment 'Settings of each operator';

create table orders (
    ord_id            int not null auto_increment primary key,
    ord_date          date,
    ord_date_finish   date,
    ord_of_id         int not null,
    ord_person_full   varchar(255),
    ord_person_name   varchar(255),
    ord_person_post   varchar(255),
    ord_authorization varchar(255),
    ord_max_price     decimal(15, 2),
    ord_canceled      boolean not null default false,
    ord_text          mediumtext,
    foreign key (ord_of_id) references owned_firms (of_id)
) engine = InnoDB comment 'Signers and their authority';

create table user_orders (
    uo_u_id   int not null,
    uo_ord_id int not null,
    primary key (uo_u_id, uo_ord_id),
    foreign key (uo_u_id) references users (u_id),
    foreign key (uo_ord_id) references orders (ord_id)
) engine = InnoDB comment 'The signers that an operator may choose';

-- Kinds of work and their templates --------------------------------------------------------------

create table work_kinds (
    wk_id               int not null auto_increment primary key,
    wk_name             varchar(255) not null,
    wk_long_name        varchar(1024),
    wk_dc_number_prefix varchar(32),
    wk_ini              mediumtext comment 'no_project, term_default, min_price, after_actions',
    wk_script           mediumtext,
    wk_text_params      mediumtext comment 'description of the extra parameters'
) engine = InnoDB comment 'Kinds of work';

create table edoc_kinds (
    ek_id           int not null auto_increment primary key,
    ek_name         varchar(255) not null,
    ek_needs_number boolean not null default false,
    ek_needs_date   boolean not null default false
) engine = InnoDB comment 'Kinds of e-documents';

create table edockind_text_params (
    ektp_id          int not null auto_increment primary key,
    ektp_ek_id       int not null,
    ektp_wk_id       int comment 'null for every kind of work without a row of its own',
    ektp_text_params mediumtext,
    foreign key (ektp_ek_id) references edoc_kinds (ek_id),
    foreign key (ektp_wk_id) references work_kinds (wk_id)
) engine = InnoDB comment 'Descriptions of the extra parameters of e-documents';

create table report_templates (
    rpt_id            int not null auto_increment primary key,
    rpt_name          varchar(255) not null,
    rpt_comment       text,
    rpt_count_expr    text comment 'script expression: the number of copies',
    rpt_page_variable varchar(255) comment 'report variable that receives the copy index',
    rpt_template      longblob
) engine = InnoDB comment 'Print templates';

create table work_kind_reports (
    wkr_wk_id     int not null,
    wkr_rpt_id    int not null,
    wkr_rpt_order int not null default 0,
    primary key (wkr_wk_id, wkr_rpt_id),
    foreign key (wkr_wk_id) references work_kinds (wk_id),
    foreign key (wkr_rpt_id) references report_templates (rpt_id)
) engine = InnoDB comment 'Print templates of each kind of work';

create table mail_templates (
    mail_id      int not null auto_increment primary key,
    mail_caption varchar(255),
    mail_subject varchar(1024),
    mail_html    mediumtext,
    mail_text    mediumtext
) engine = InnoDB comment 'E-mail templates';

create table work_kind_mails (
    wkm_wk_id   int not null,
    wkm_mail_id int not null,
    primary key (wkm_wk_id, wkm_mail_id),
    foreign key (wkm_wk_id) references work_kinds (wk_id),
    foreign key (wkm_mail_id) references mail_templates (mail_id)
) engine = InnoDB comment 'E-mail templates of each kind of work';

-- Documents --------------------------------------------------------------------------------------

create table documents (
    dc_id               int not null auto_increment primary key,
    dc_kind             int not null comment '1 contract, 2 additional agreement',
    dc_number           varchar(64) comment 'not unique: a number may recur on another date',
    dc_date             date,
    dc_date_finish      date,
    dc_term             int comment 'calendar days',
    dc_dc_id_main       int comment 'the contract of an agreement',
    dc_of_id            int comment 'the executor',
    dc_of_bank_account  varchar(1024),
    dc_of_bank_name     varchar(1024),
    dc_of_bank_code     varchar(1024),
    dc_price            decimal(15, 2),
    dc_u_id             int not null,
    dc_state            int not null comment '1 project, 2 active, 3 completed, 4 terminated, 5 deleted',
    dc_ord_id           int,
    dc_wk_id            int,
    dc_comment          mediumtext,
    -- The values in force, with the agreements applied.
    dc_date_finish_curr date,
    dc_term_curr        int,
    dc_of_id_curr       int,
    dc_price_curr       decimal(15, 2),
    index documents_of_executor (dc_of_id_curr, dc_kind, dc_date),
    index documents_of_contract (dc_dc_id_main, dc_state, dc_date),
    index documents_by_number (dc_number, dc_kind, dc_date),
    foreign key (dc_dc_id_main) references documents (dc_id),
    foreign key (dc_of_id) references owned_firms (of_id),
    foreign key (dc_of_id_curr) references owned_firms (of_id),
    foreign key (dc_u_id) references users (u_id),
    foreign key (dc_ord_id) references orders (ord_id),
    foreign key (dc_wk_id) references work_kinds (wk_id)
) engine = InnoDB comment 'Contracts and additional agreements';

create table customers (
    cust_id                 int not null auto_increment primary key,
    cust_dc_id              int not null,
    cust_side               int not null comment '1 customer, 2 third party',
    cust_index              int not null comment 'position within the side',
    cust_kind               int comment '1 natural person, 2 legal person',
    cust_name               text,
    cust_address            text,
    cust_code               text,
    cust_passport           text,
    cust_passport_date      date,
    cust_passport_authority text,
    cust_code_tax           text,
    cust_tax_payer          text,
    cust_authorization      text,
    cust_person_full        text,
    cust_person_name        text,
    cust_person_post        text,
    cust_bank_account       text,
    cust_bank_name          text,
    cust_bank_code          text,
    cust_phone              text,
    cust_email              text,
    cust_contact            text,
    cust_mail_address       text,
    index customers_of_document (cust_dc_id, cust_side, cust_index),
    foreign key (cust_dc_id) references documents (dc_id)
) engine = InnoDB row_format = dynamic comment 'Parties of the documents';

create table customer_hidden (
    custh_cust_id int not null,
    custh_of_id   int not null,
    primary key (custh_cust_id, custh_of_id),
    foreign key (custh_cust_id) references customers (cust_id),
    foreign key (custh_of_id) references owned_firms (of_id)
) engine = InnoDB comment 'Parties that an organisation is no longer offered';

create table document_ext_params (
    dep_id           int not null auto_increment primary key comment 'keeps the order of the lines',
    dep_dc_id        int not null,
    dep_param_name   varchar(255) not null,
    dep_param_value  mediumtext not null,
    dep_param_number double comment 'the value, when it is a number',
    foreign key (dep_dc_id) references documents (dc_id)
) engine = InnoDB comment 'Extra parameters of the documents';

create table edocs (
    ed_id       int not null auto_increment primary key,
    ed_dc_id    int not null,
    ed_kind     int not null,
    ed_number   varchar(255),
    ed_date     date,
    ed_canceled boolean not null default false,
    ed_image    longblob comment 'PDF file',
    foreign key (ed_dc_id) references documents (dc_id),
    foreign key (ed_kind) references edoc_kinds (ek_id)
) engine = InnoDB comment 'E-documents attached to the documents';

create table edoc_ext_params (
    edep_id           int not null auto_increment primary key comment 'keeps the order of the lines',
    edep_ed_id        int not null,
    edep_param_name   varchar(255) not null,
    edep_param_value  mediumtext not null,
    edep_param_number double comment 'the value, when it is a number',
    foreign key (edep_ed_id) references edocs (ed_id)
) engine = InnoDB comment 'Extra parameters of the e-documents';

create table document_number_generators (
    dng_id          varchar(255) not null primary key comment 'the number template without its counter',
    dng_last_number int not null
) engine = InnoDB comment 'Counters of the contract numbers';

-- Action log, news, stored queries, settings -----------------------------------------------------

create table action_types (
    at_id   int not null primary key,
    at_name varchar(255) not null
) engine = InnoDB comment 'Kinds of logged actions';

create table action_log (
    al_id     int not null auto_increment primary key,
    al_time   datetime not null,
    al_u_id   int not null,
    al_of_id  int not null comment 'the organisation of the operator at that time',
    al_action int not null,
    al_dc_id  int,
    al_log    mediumtext,
    index action_log_of_operator (al_u_id, al_time),
    index action_log_of_organisation (al_of_id, al_time),
    foreign key (al_u_id) references users (u_id),
    foreign key (al_of_id) references owned_firms (of_id),
    foreign key (al_action) references action_types (at_id),
    foreign key (al_dc_id) references documents (dc_id)
) engine = InnoDB comment 'What the operators did';

create table news_list (
    nl_id   int not null auto_increment primary key,
    nl_time datetime not null,
    nl_text longblob comment 'RTF'
) engine = InnoDB comment 'News for the operators';

create table news_user_readed (
    nur_nl_id int not null,
    nur_u_id  int not null,
    primary key (nur_nl_id, nur_u_id),
    foreign key (nur_nl_id) references news_list (nl_id) on delete cascade,
    foreign key (nur_u_id) references users (u_id)
) engine = InnoDB comment 'The news that each operator has seen';

create table custom_queries (
    cq_name    varchar(64) not null primary key,
    cq_caption varchar(255) not null,
    cq_text    mediumtext not null comment 'SQL with parameter descriptions; U+0402 separates lines',
    cq_options text not null comment 'columns, grid_numerics, chartX, chartY',
    cq_flags   int not null default 0
) engine = InnoDB comment 'Stored queries of the statistics tab';

create table sys_defines (
    sdf_name    varchar(128) not null primary key,
    sdf_type    int not null comment '1 integer, 2 text, 3 large object',
    sdf_int     int,
    sdf_string  text,
    sdf_blob    longblob comment 'a text is kept as UTF-8',
    sdf_comment varchar(1024)
) engine = InnoDB comment 'System variables';
