-- E-mail templates, and the texts of the monthly test mail.

-- A letter goes out after agreements too, so it names the contract's current sum and executor, which only the
-- database holds; no template function names the operator who sends it, so the executor signs.
set @current_price = 'ExecuteSQLQueryForSingleValue(''select ifnull(dc_price_curr, dc_price) from documents '
                     'where dc_id = '' + IntToStr(dc_id))';
set @current_executor = 'ExecuteSQLQueryForRow(''select of_name, of_phone, of_address from documents join owned_firms '
                        'on of_id = ifnull(dc_of_id_curr, dc_of_id) where dc_id = '' + IntToStr(dc_id))';
set @signature = concat('¶', @current_executor, '[0]¶, ¶', @current_executor, '[1]¶');

insert into mail_templates (mail_id, mail_caption, mail_subject, mail_text, mail_html) values
(1, 'Договір на підпис', 'Договір № ¶dc_number¶ на підпис',
concat('Добрий день!

Надсилаємо договір № ¶dc_number¶ на ¶dc_work_kind_long_name¶.
¶group_begin:price::not IsEmpty(', @current_price, ')¶Вартість робіт: ¶MoneyToStr(', @current_price,
       ')¶ (¶MoneyInWords(', @current_price, ')¶).
¶group_end:price¶
Сторони договору:
¶group_begin:side:dc_persons_count:¶¶group_begin:person:dc_persons_count_in_side(<index_side>):¶  - ¶dc_person_name(<index_side>, <index_person>)¶
¶group_end:person¶¶group_end:side¶
Просимо підписати договір і повернути нам один примірник.

З повагою
', @signature),
concat('<p>Добрий день!</p>
<p>Надсилаємо договір <b>№ ¶dc_number¶</b> на ¶dc_work_kind_long_name¶.</p>
¶group_begin:price::not IsEmpty(', @current_price, ')¶<p>Вартість робіт: ¶MoneyToStr(', @current_price,
       ')¶ (¶MoneyInWords(', @current_price, ')¶).</p>¶group_end:price¶
<p>Сторони договору:</p>
<ul>¶group_begin:side:dc_persons_count:¶¶group_begin:person:dc_persons_count_in_side(<index_side>):¶
<li>¶dc_person_name(<index_side>, <index_person>)¶</li>¶group_end:person¶¶group_end:side¶
</ul>
<p>Просимо підписати договір і повернути нам один примірник.</p>
<p>З повагою<br>', @signature, '</p>')),
(2, 'Роботи виконано', 'Роботи за договором № ¶dc_number¶ виконано',
concat('Добрий день!

Роботи за договором № ¶dc_number¶ виконано. Матеріали можна отримати за адресою: ¶', @current_executor, '[2]¶.

З повагою
', @signature), null);

insert into work_kind_mails (wkm_wk_id, wkm_mail_id) select wk_id, mail_id from work_kinds cross join mail_templates;

insert into sys_defines (sdf_name, sdf_type, sdf_string, sdf_blob, sdf_comment) values
    ('Test_Mail_Subject', 2, 'Перевірка відправлення пошти', null, 'Тема щомісячного тестового листа'),
    ('Test_Mail_Txt', 3, null, 'Це тестовий лист. Якщо ви його читаєте, пошта працює.', 'Його текст'),
    ('Test_Mail_Html', 3, null, '<p>Це тестовий лист. Якщо ви його читаєте, <b>пошта працює</b>.</p>', 'Його текст у HTML');
