hourly <- read.csv("month.hourly.csv", colClasses = c(date = "Date"), check.names = FALSE)
