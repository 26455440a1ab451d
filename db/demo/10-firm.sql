-- An invented surveying firm: its branches, accounts, operators and signers.

insert into banks (bnk_id, bnk_name, bnk_code) values
    (1, 'АТ «Дніпровий банк»', '390101'),
    (2, 'АТ «Банк Світанок»', '390215'),
    (3, 'ПАТ «Галицький кредит»', '391322'),
    (4, 'АТ «Чорноморський торговий банк»', '392408'),
    (5, 'АТ КБ «Єдність»', '393517'),
    (6, 'АТ «Інвестиційний банк Обрій»', '394630'),
    (7, 'АТ «Слобожанський ощадний банк»', '395744'),
    (8, 'АТ «Подільський аграрний банк»', '396859');

insert into owned_firms (of_id, of_of_id_parent, of_kind, of_firmcode, of_shortname, of_name, of_address, of_edrpou,
                         of_phone, of_email, of_canceled) values
    (1, null, 2, '01', 'ТОВ «Межа-Проект»', 'Товариство з обмеженою відповідальністю «Межа-Проект»',
     '01054, м. Київ, вул. Каштанова, 18', '39000101', '(044) 000-10-01', 'office@mezha.example', false),
    (2, 1, 2, '02', 'Львівська філія', 'Львівська філія ТОВ «Межа-Проект»',
     '79005, м. Львів, вул. Джерельна, 7', '39000202', '(032) 000-20-02', 'lviv@mezha.example', false),
    (3, 1, 2, '03', 'Одеська філія', 'Одеська філія ТОВ «Межа-Проект»',
     '65012, м. Одеса, вул. Приморська, 41', '39000303', '(048) 000-30-03', 'odesa@mezha.example', false),
    (4, 2, 2, '04', 'Дрогобицьке відділення', 'Дрогобицьке відділення Львівської філії ТОВ «Межа-Проект»',
     '82100, м. Дрогобич, вул. Солеварна, 3', '39000404', '(03244) 0-40-04', 'drohobych@mezha.example', false),
    (5, 3, 2, '05', 'Ізмаїльське відділення', 'Ізмаїльське відділення Одеської філії ТОВ «Межа-Проект»',
     '68600, м. Ізмаїл, вул. Дунайська, 22', '39000505', '(04841) 0-50-05', 'izmail@mezha.example', false),
    (6, 1, 2, '06', 'Полтавська філія', 'Полтавська філія ТОВ «Межа-Проект»',
     '36000, м. Полтава, вул. Липова, 9', '39000606', '(0532) 00-60-06', 'poltava@mezha.example', true);

update owned_firms
set of_code_tax = '390001026541', of_tax_payer = 'є платником податку на прибуток на загальних підставах';

insert into bank_data (bd_id, bd_of_id, bd_bank_account, bd_bank_name, bd_bank_code)
select id, firm, concat('UA', 20 + id * 7, bnk_code, '00000260010000', 41000 + id * 313), bnk_name, bnk_code
from (select 1 id, 1 firm, 1 bank union all select 2, 2, 3 union all select 3, 3, 4 union all select 4, 4, 3
      union all select 5, 5, 4 union all select 6, 6, 8 union all select 7, 1, 2 union all select 8, 2, 5) accounts
join banks on bnk_id = bank;

-- The passwords are "admin", "operator" and, for the others, "demo".
insert into users (u_id, u_login, u_name, u_of_id, u_rights, u_password, u_password_expired, u_deleted, u_email,
                   u_comment) values
    (1, 'admin', 'Коваленко Олена Петрівна', 1, 255, 'ADE673579AB44471', false, false, 'kovalenko@mezha.example',
     'Адміністратор системи'),
    (2, 'operator', 'Гнатюк Ігор Васильович', 2, 32, 'C5887E8E7E476E62', false, false, 'hnatiuk@mezha.example',
     'Оформлення договорів Львівської філії'),
    (3, 'odesa', 'Єременко Марія Іванівна', 3, 234, 'B358C3BA5E36BFA3', false, false, 'yeremenko@mezha.example',
     'Начальник договірного відділу Одеської філії'),
    (4, 'drohobych', 'Іваськів Тарас Богданович', 4, 40, 'B358C3BA5E36BFA3', false, false, 'ivaskiv@mezha.example',
     'Інженер-землевпорядник'),
    (5, 'izmail', 'Їжакевич Дар''я Сергіївна', 5, 40, 'B358C3BA5E36BFA3', true, false, 'yizhakevych@mezha.example',
     'Новий працівник: має змінити пароль'),
    (6, 'poltava', 'Шевчук Андрій Миколайович', 6, 32, 'B358C3BA5E36BFA3', false, true, 'shevchuk@mezha.example',
     'Звільнений після закриття філії'),
    (7, 'viewer', 'Ґудзь Наталія Олегівна', 1, 0, 'B358C3BA5E36BFA3', false, false, 'gudz@mezha.example',
     'Бухгалтерія: лише перегляд');

insert into orders (ord_id, ord_of_id, ord_person_post, ord_person_name, ord_person_full, ord_authorization,
                    ord_max_price, ord_canceled, ord_text) values
    (1, 1, 'Директор', 'Бондаренко Віктор Степанович', 'директора Бондаренка Віктора Степановича', 'Статуту',
     null, false, ''),
    (2, 2, 'Директор філії', 'Левицька Оксана Романівна', 'директора філії Левицької Оксани Романівни',
     'довіреності № 12', 500000, false, ''),
    (3, 3, 'Директор філії', 'Мороз Сергій Анатолійович', 'директора філії Мороза Сергія Анатолійовича',
     'довіреності № 14', 500000, false, ''),
    (4, 4, 'Начальник відділення', 'Стецько Юрій Ярославович', 'начальника відділення Стецька Юрія Ярославовича',
     'довіреності № 17', 100000, false, ''),
    (5, 5, 'Начальник відділення', 'Руденко Ганна Дмитрівна', 'начальника відділення Руденко Ганни Дмитрівни',
     'довіреності № 19', 100000, false, ''),
    (6, 6, 'Директор філії', 'Кравець Павло Іванович', 'директора філії Кравця Павла Івановича',
     'довіреності № 8', 500000, true, 'Довіреність відкликано у зв''язку із закриттям філії'),
    (7, 1, 'Заступник директора', 'Ткаченко Ірина Юріївна', 'заступника директора Ткаченко Ірини Юріївни',
     'довіреності № 3', 250000, false, 'Підписує договори за відсутності директора');

update orders set ord_date = makedate(year(curdate()) - 3, 15);
update orders set ord_date_finish = makedate(year(curdate()) + 3, 15) where ord_id > 1;

insert into user_orders (uo_u_id, uo_ord_id) values (1, 1), (1, 7), (2, 2), (3, 3), (4, 4), (5, 5), (6, 6);
