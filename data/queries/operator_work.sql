/*
:{operator t: i qor: sel sp: Uul restricted: 1 l: Оператор}
:{months t: i chs: 6,12,24 sp: ue ini: #12 w: 70 l: (За останні місяці)}
*/
select date_format(dc_date, '%Y-%m') month, sum(dc_kind = 1) contracts, sum(dc_kind = 2) agreements
from documents
where dc_u_id = :operator and dc_state <> 5 and dc_date > curdate() - interval :months month
group by month
order by month
