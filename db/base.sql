-- The rows that every installation needs.

insert into action_types (at_id, at_name) values
    (1, 'Підключення до бази'),
    (2, 'Відключення від бази'),
    (3, 'Повторне підключення до бази'),
    (4, 'Створення договору'),
    (5, 'Виправлення договору'),
    (6, 'Створення проекту'),
    (7, 'Виправлення проекту'),
    (8, 'Створення додаткової угоди'),
    (9, 'Виправлення додаткової угоди'),
    (10, 'Видалення проекту'),
    (11, 'Видалення договору');

-- Every save and deletion of a document locks this row, so it must never be removed.
insert into sys_defines (sdf_name, sdf_type, sdf_int, sdf_comment) values
    ('DISABLE_DOCUMENT_IMAGES', 1, 0, 'Не 0: не показувати зображення електронних документів');

insert into sys_defines (sdf_name, sdf_type, sdf_string, sdf_comment) values
    ('DOC_NUMBER_TEMPLATE', 2, '%W-%E-%N{4}/%Y{2}',
     'Шаблон номера договору: %W префікс виду робіт, %E код виконавця, %N лічильник, %Y рік');
