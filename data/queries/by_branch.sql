/*
:{firm t: i qor: sel sp: Eul restricted: 1 l: Організація lw: 80}
:{kind t: i qor: wk l: (Вид робіт) lw: 80}
:{unit t: i chs: (гривнях|1,тисячах гривень|1000) ini: 1 sp: ul l: (Суми в)}
:{dated t: b vsw: 1 l: (Лише укладені за період)}
:{period t: dp sp: du l: "з — по"}
*/
with recursive firms (id) as (select :firm union select of_id from owned_firms join firms on of_of_id_parent = id)
select of_shortname, count(dc_id) contracts,
       ifnull(sum(if(dc_state = 2, dc_price_curr, 0)), 0) / :unit active,
       ifnull(sum(if(dc_state = 3, dc_price_curr, 0)), 0) / :unit completed
from owned_firms join firms on id = of_id
left join documents on dc_of_id_curr = of_id and dc_kind = 1 and dc_state in (2, 3)
  and dc_wk_id = ifnull(:kind, dc_wk_id)
  and (not :dated or dc_date between str_to_date(left(:period, 10), '%d.%m.%Y')
                                 and str_to_date(right(:period, 10), '%d.%m.%Y'))
group by of_id
order by of_shortname

@oninit{period.date1 = "01.01." + period.date2.year}
