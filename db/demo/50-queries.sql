-- Stored queries for the statistics tab. docs/parameters.md explains their texts and options.

insert into custom_queries (cq_name, cq_caption, cq_flags, cq_text, cq_options) values
    ('by_work_kind', 'Договори за видами робіт', 0, file_text('data/queries/by_work_kind.sql'), concat(
        'columns={ { wk_name, 220, true, "Вид робіт" }, { contracts, 90, true, "Договорів" }, ',
        '{ total, 130, true, "Сума, тис. грн" }, { average, 180, true, "Середня ціна, тис. грн" } }\n',
        'grid_numerics=total:1, average:2\nchartX=wk_name\nchartY=total')),
    ('by_branch', 'Договори за філіями', 0, file_text('data/queries/by_branch.sql'), concat(
        'columns={ { of_shortname, 220, true, "Виконавець" }, { contracts, 90, true, "Договорів" }, ',
        '{ active, 130, true, "Сума діючих" }, { completed, 130, true, "Сума виконаних" } }\n',
        'grid_numerics=active:2, completed:2\nchartX=of_shortname\nchartY=active, completed')),
    ('ending', 'Договори, що закінчуються', 0, file_text('data/queries/ending.sql'), concat(
        'columns={ { dc_number, 120, true, "Номер" }, { dc_date_finish_curr, 90, true, "Закінчення" }, ',
        '{ days_left, 110, true, "Лишилося днів" }, { cust_name, 260, true, "Замовник" }, ',
        '{ wk_name, 180, true, "Вид робіт" }, { dc_price_curr, 100, true, "Ціна, грн" } }\n',
        'grid_numerics=dc_price_curr:2')),
    ('search', 'Пошук договорів за сторонами', 0, file_text('data/queries/search.sql'), concat(
        'columns={ { dc_number, 120, true, "Номер" }, { dc_date, 90, true, "Дата" }, ',
        '{ cust_name, 300, true, "Сторона" }, { cust_code, 100, true, "Код" }, ',
        '{ dc_price_curr, 100, true, "Ціна, грн" } }\n',
        'grid_numerics=dc_price_curr:2')),
    ('operator_work', 'Робота оператора за місяцями', 0, file_text('data/queries/operator_work.sql'), concat(
        'columns={ { month, 90, true, "Місяць" }, { contracts, 90, true, "Договорів" }, ',
        '{ agreements, 130, true, "Додаткових угод" } }\n',
        'chartX=month\nchartY=contracts, agreements'));
