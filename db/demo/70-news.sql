-- News for the operators: two long items kept as files, and short notices that fill a second page.

insert into news_list (nl_id, nl_time, nl_text) values
    (13, timestamp(curdate() - interval 1 day, '09:30'), file_bytes('data/news/welcome.rtf')),
    (12, timestamp(curdate() - interval 4 day, '14:05'), file_bytes('data/news/limits.rtf'));

insert into news_list (nl_id, nl_time, nl_text)
select id, curdate() - interval (13 - id) * 9 day,
       concat('{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\fs20{\\b ', heading, '}\\par ', body, '\\par}')
from (select 11 id, 'Звірка з бухгалтерією' heading,
             'До {\\ul п''ятого числа} позначте виконані за минулий місяць договори.' body
      union all select 10, 'Новий рахунок Львівської філії', 'Рахунок в АТ КБ «Єдність» уже можна вибирати в договорах.'
      union all select 9, 'Скановані копії', 'Підписані договори й акти додавайте до картки у форматі {\\i PDF}.'
      union all select 8, 'Планові роботи на сервері', 'У суботу з 9:00 до 12:00 база буде недоступна.'
      union all select 7, 'Довідник банків оновлено', 'Банк можна знайти за частиною назви або за МФО.'
      union all select 6, 'Паспортні дані замовників', 'Для фізичних осіб зазначайте, ким і коли виданий паспорт.'
      union all select 5, 'Додаткові угоди', 'Ціну й термін діючого договору змінюйте {\\i лише} додатковою угодою.'
      union all select 4, 'Полтавську філію розформовано', 'Її договори залишаються в базі для перегляду.'
      union all select 3, 'Ізмаїльське відділення', 'Відділення Одеської філії розпочало приймати замовлення.'
      union all select 2, 'Зміна паролів', 'Нові працівники змінюють пароль під час першого входу.'
      union all select 1, 'Базу договорів створено', 'До неї перенесено договори за попередні роки.') notices;

-- Everybody has seen all but the three latest.
insert into news_user_readed (nur_nl_id, nur_u_id) select nl_id, u_id from news_list cross join users where nl_id <= 10;
