-- Three hundred contracts of the last two years, with parties, agreements and the log of it all.
-- Dates count back from today, and checksums stand in for chance, so every load tells the same story.

create temporary table demo_contracts as
with recursive numbers (n) as (select 1 union all select n + 1 from numbers where n < 300)
select n,
       curdate() - interval (300 - n) * 7 div 3 day as signed,
       -- The Poltava branch (6) has been disbanded since.
       if(n < 60 and n % 9 = 0, 6, 0 + elt(1 + crc32(concat('firm', n)) % 9, 1, 1, 1, 2, 2, 3, 3, 4, 5)) as firm,
       1 + crc32(concat('work', n)) % 5 as work_kind,
       0 + elt(1 + crc32(concat('term', n)) % 6, 30, 60, 90, 180, 365, 730) as term,
       1500 + crc32(concat('price', n)) % 1600 * 50 + if(n % 7 = 0, 0.60, 0) as price,
       crc32(concat('party', n)) % 90 as party
from numbers;

-- An organisation's first account, operator and signer have the id of the organisation.
insert into documents (dc_id, dc_kind, dc_number, dc_date, dc_date_finish, dc_term, dc_of_id, dc_of_bank_account,
                       dc_of_bank_name, dc_of_bank_code, dc_price, dc_u_id, dc_state, dc_ord_id, dc_wk_id, dc_comment)
select n, 1, '', signed, signed + interval term day, term, firm, bd_bank_account, bd_bank_name, bd_bank_code, price,
       firm,
       case when n > 255 and n % 4 = 1 then 1
            when n % 37 = 0 then 5
            when n % 19 = 0 then 4
            when firm = 6 or signed + interval term + 20 day < curdate() then 3
            else 2 end,
       firm, work_kind,
       ifnull(elt(1 + n % 16, 'Оплата двома частинами', 'Термінове замовлення', 'Оригінал передано до архіву',
                  'Замовник надає вихідні дані самостійно'), '')
from demo_contracts join bank_data on bd_id = firm;

-- Numbers and counters as DOC_NUMBER_TEMPLATE gives them. Projects have no number yet.
create temporary table demo_numbers as
select dc_id as id, concat(wk_dc_number_prefix, '-', of_firmcode, '-') as head, date_format(dc_date, '/%y') as tail,
       row_number() over (partition by wk_id, of_id, year(dc_date) order by dc_id) as counter
from documents join work_kinds on wk_id = dc_wk_id join owned_firms on of_id = dc_of_id
where dc_state <> 1;

update documents join demo_numbers on id = dc_id set dc_number = concat(head, lpad(counter, 4, '0'), tail);

insert into document_number_generators (dng_id, dng_last_number)
select concat(head, tail), max(counter) from demo_numbers group by head, tail;

-- Ninety parties, who come back for more: the even ones are companies, the odd ones private persons.
create temporary table demo_seats as
select n as document, 1 as side, 0 as seat, party from demo_contracts;
insert into demo_seats select n, 1, 1, (party + 14) % 90 from demo_contracts where party % 2 = 1 and n % 5 = 0;
insert into demo_seats select n, 2, 0, (party div 2 * 2 + 22) % 90 from demo_contracts where n % 12 = 0;

insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, cust_code, cust_passport,
                       cust_passport_date, cust_passport_authority, cust_code_tax, cust_tax_payer, cust_authorization,
                       cust_person_full, cust_person_name, cust_person_post, cust_bank_account, cust_bank_name,
                       cust_bank_code, cust_phone, cust_email, cust_contact, cust_mail_address)
select document, side, seat, if(company, 2, 1),
       if(company, concat(legal_form, ' «', trade_name, '»'), person),
       concat('м. ', town, ', вул. ', street, ', ', 1 + party * 7 % 64, if(company, '', concat(', кв. ', 3 + party))),
       if(company, 41000000 + party * 10357, 2900000000 + party * 1234577),
       if(company, '', concat('КС ', 100000 + party * 7919)),
       if(company, null, date '2001-03-12' + interval party * 53 day),
       if(company, '', concat('Міським відділом УМВС, м. ', town)),
       if(company, concat(4100000 + party * 1035, '26508'), ''),
       if(company, if(party % 4 = 0, 'є платником податку на прибуток на загальних підставах',
                      'є платником єдиного податку'), ''),
       if(company, 'Статуту', ''),
       if(company, concat('директора ', person_genitive), ''),
       if(company, person, ''),
       if(company, 'Директор', ''),
       if(company, concat('UA', 10 + party, bnk_code, '00000260020000', 52000 + party * 211), ''),
       if(company, bnk_name, ''),
       if(company, bnk_code, ''),
       concat('(0', elt(1 + party % 3, 50, 67, 93), ') 000-', 10 + party, '-', 99 - party),
       concat(if(company, 'office', 'client'), party, '@post.example'),
       if(company, person, ''),
       ''
from (select named.*,
             concat_ws(' ', surname, first_name, patronymic) as person,
             concat(surname, 'а ', first_name, 'а ', patronymic, 'а') as person_genitive
      from (select document, side, seat, party, party % 2 = 0 as company,
                   elt(1 + party % 3, 'ТОВ', 'ПП', 'ПрАТ') as legal_form,
                   concat(elt(1 + party div 2 % 9, 'Агро', 'Буд', 'Еко', 'Євро', 'Інтер', 'Міськ', 'Тепло', 'Транс',
                              'Фарм'),
                          elt(1 + party div 18, 'сервіс', 'інвест', 'ресурс', 'проект', 'лад')) as trade_name,
                   elt(1 + party % 13, 'Мельник', 'Савчук', 'Поліщук', 'Лук''янчук', 'Євтушик', 'Іщук', 'Олійник',
                       'Гончарук', 'Демчук', 'Яремчук', 'Ґонтарук', 'Романюк', 'Чумак') as surname,
                   elt(1 + party % 7, 'Богдан', 'Іван', 'Максим', 'Остап', 'Роман', 'Тарас', 'Ярослав') as first_name,
                   elt(1 + party % 5, 'Петрович', 'Іванович', 'Олегович', 'Андрійович', 'Юрійович') as patronymic,
                   elt(1 + party % 7, 'Київ', 'Львів', 'Одеса', 'Дрогобич', 'Ізмаїл', 'Бровари', 'Стрий') as town,
                   elt(1 + party % 11, 'Садова', 'Миру', 'Соборна', 'Вишнева', 'Шкільна', 'Зелена', 'Польова',
                       'Набережна', 'Січова', 'Затишна', 'Ринкова') as street
            from demo_seats) named) parties
join banks on bnk_id = 1 + party % 8
order by document, side, seat;

-- Every eleventh contract got an agreement that extends it or raises its price; some were cancelled.
insert into documents (dc_id, dc_kind, dc_number, dc_date, dc_date_finish, dc_term, dc_dc_id_main, dc_of_id,
                       dc_of_bank_account, dc_of_bank_name, dc_of_bank_code, dc_price, dc_u_id, dc_state, dc_ord_id,
                       dc_wk_id, dc_comment)
select 300 + dc_id div 11, 2, concat(dc_number, '-1'), dc_date + interval 14 day,
       if(dc_id % 3 <> 0, dc_date_finish + interval 15 day, null), if(dc_id % 3 <> 0, dc_term + 15, null), dc_id,
       dc_of_id, dc_of_bank_account, dc_of_bank_name, dc_of_bank_code,
       if(dc_id % 3 <> 1, round(dc_price * 1.1, 2), null), dc_u_id, if(dc_id % 5 = 0, 4, 2), dc_ord_id, dc_wk_id, ''
from documents
where dc_id % 11 = 0 and dc_state in (2, 3) and dc_date + interval 14 day < curdate();

update documents
set dc_date_finish_curr = dc_date_finish, dc_term_curr = dc_term, dc_of_id_curr = dc_of_id, dc_price_curr = dc_price;

update documents contract join documents agreement on agreement.dc_dc_id_main = contract.dc_id and agreement.dc_state = 2
set contract.dc_date_finish_curr = ifnull(agreement.dc_date_finish, contract.dc_date_finish),
    contract.dc_term_curr = ifnull(agreement.dc_term, contract.dc_term),
    contract.dc_price_curr = ifnull(agreement.dc_price, contract.dc_price);

insert into action_log (al_time, al_u_id, al_of_id, al_action, al_dc_id, al_log)
select least(dc_date + interval days day + interval 9 * 60 + dc_id * 37 % 480 minute, now() - interval 2 minute) as at,
       dc_u_id, dc_of_id, action, ifnull(dc_dc_id_main, dc_id),
       concat(caption, date_format(dc_date, ' від %d.%m.%Y'), if(dc_number = '', '', concat(' №', dc_number)))
from documents
join (select 1 kind, '2345' states, 0 days, 4 action, 'Створення нового договору' caption
      union all select 1, '1', 0, 6, 'Створення нового проекту'
      union all select 2, '24', 0, 8, 'Створення нової додаткової угоди'
      union all select 1, '3', 30, 5, 'Встановлення договору виконаним'
      union all select 1, '4', 10, 5, 'Розірвання договору'
      union all select 1, '5', 1, 11, 'Видалення договору') events on kind = dc_kind and locate(dc_state, states)
order by at, dc_id, days;

-- The working day around each of the last month's actions.
insert into action_log (al_time, al_u_id, al_of_id, al_action, al_log)
select if(action = 1, min(al_time) - interval 12 minute, least(max(al_time) + interval 95 minute, now() - interval 1 minute)),
       al_u_id, al_of_id, action, 'Програма: Morvek'
from action_log cross join (select 1 action union all select 2) actions
where al_time > curdate() - interval 30 day
group by date(al_time), al_u_id, al_of_id, action;

drop temporary table demo_contracts, demo_numbers, demo_seats;
